// Cost of the windowed game under Xvfb at 540x960, run by `make bench-window` and `make bench`:
// (a) an empty frame of the platform layer (clear and swap), (b) the game frame at levels 1,
// 100 and 500, (c) the level-1 stage with a 40-tier tower, (d) process start to the first
// presented frame. Each case runs in a fresh child process, so its peak RSS is its own; times
// are wall and main-thread CPU. With --markdown FILE the table goes to FILE as Markdown too.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/TtfFontRasterizer.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/gameflow/GameController.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/tower/CreateTower.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace spinshot;

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kStartupRuns = 10;
constexpr int kTowerTiers = 40;
// Frames the tank may take to reach the first stage and the tower to rise.
constexpr int kMaxSettleFrames = 3000;
constexpr double kFrameSeconds = 1.0 / 60.0;

long long NowNanoseconds(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

long PeakRssKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Spread
{
    double median = 0.0;
    double p99 = 0.0;
};

Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    std::size_t p99 = (values.size() * 99 + 99) / 100 - 1;
    return {values[values.size() / 2], values[std::min(p99, values.size() - 1)]};
}

// The game's window, world and platform services, built as the windowed start-up builds them.
struct WindowedGame
{
    WindowedGame(bool withScene, int msaaSamples, int level = 1)
    {
        WindowSettings windowSettings;
        windowSettings.vsync = false;  // the cost of a frame, not the display's refresh
        windowSettings.msaaSamples = msaaSamples;
        Result<std::unique_ptr<SdlWindow>> opened = SdlWindow::Open(windowSettings);
        if (!opened.Ok()) {
            std::fprintf(stderr, "window bench: %s\n", opened.Error().c_str());
            std::exit(1);
        }
        window = std::move(opened.Value());
        // The UI's text as the game draws it, in the game's font.
        if (Result<std::filesystem::path> file = FontLocator::Find("DejaVu Sans", "ru"); file.Ok())
            if (Result<std::unique_ptr<TtfFontRasterizer>> opened =
                    TtfFontRasterizer::Open(file.Value());
                opened.Ok())
                font = std::move(opened.Value());
        Result<std::unique_ptr<GlRenderer>> made = GlRenderer::Create(font.get());
        if (made.Ok())
            renderer = std::move(made.Value());
        else
            rendererError = made.Error();
        PlayerPrefs::SetStore(&store);
        world = std::make_unique<World>(clock);
        platform = std::make_unique<SdlPlatform>(*world, *window);
        platform->SetRenderer(renderer.get());
        physics = std::make_unique<PhysicsSystem>(*world);
        pointers = std::make_unique<PointerInput>(*world, window->Size());
        events = std::make_unique<EventSystem>(*world, *pointers);
        if (!withScene)
            return;
        Result<GameSettings> settings = GameSettings::Load(
            std::filesystem::path(SPINSHOT_CONTENT_DIR) / GameSettings::kFileName);
        if (!settings.Ok()) {
            std::fprintf(stderr, "window bench: %s\n", settings.Error().c_str());
            std::exit(1);
        }
        Random::Seed(7);
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
        GameScene::Register(*world, settings.Value());
        world->LoadSceneNow(GameScene::kSceneName);
    }
    ~WindowedGame()
    {
        events.reset();
        pointers.reset();
        physics.reset();
        platform.reset();
        world.reset();
        PlayerPrefs::SetStore(nullptr);
    }

    // Takes every canvas off the screen: the frame without the UI's work and drawing.
    void HideInterface()
    {
        for (Canvas* canvas : world->FindObjectsOfType<Canvas>())
            canvas->GetGameObject().SetActive(false);
    }

    // Runs until the tank stands at the first stage and its tower has risen.
    bool SettleAtStage()
    {
        for (int frame = 0; frame < kMaxSettleFrames; ++frame) {
            world->RunFrame();
            CreateTower* tower = GameController::Instance().Tower();
            if (tower != nullptr && !tower->IsRising())
                return true;
        }
        return false;
    }

    // Puts a tower of `tiers` tiers where the stage's own tower stood, and lets it rise.
    bool RaiseTower(int tiers)
    {
        CreateTower* tower = GameController::Instance().Tower();
        std::vector<Transform*> oldTiers = tower->GetTransform().Children();
        for (Transform* child : oldTiers)
            world->Destroy(child->GetGameObject());
        tower->Build(tiers, false);
        return SettleAtStage();
    }

    FixedStepClock clock{kFrameSeconds};
    MemoryPreferenceStore store;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FontRasterizer> font;  // outlives the renderer
    std::unique_ptr<Renderer> renderer;
    std::string rendererError;
    std::unique_ptr<World> world;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<PointerInput> pointers;
    std::unique_ptr<EventSystem> events;
};

// Child side: measures frames and prints one RESULT line.
int MeasureFrames(WindowedGame& game)
{
    for (int i = 0; i < kWarmUpFrames; ++i)
        game.world->RunFrame();
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> draws;
    wall.reserve(kMeasuredFrames);
    cpu.reserve(kMeasuredFrames);
    draws.reserve(kMeasuredFrames);
    for (int i = 0; i < kMeasuredFrames; ++i) {
        long long wall0 = NowNanoseconds(CLOCK_MONOTONIC);
        long long cpu0 = NowNanoseconds(CLOCK_THREAD_CPUTIME_ID);
        game.world->RunFrame();
        cpu.push_back(static_cast<double>(NowNanoseconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) / 1e6);
        wall.push_back(static_cast<double>(NowNanoseconds(CLOCK_MONOTONIC) - wall0) / 1e6);
        draws.push_back(game.renderer ? game.renderer->DrawCallsLastFrame() : 0);
    }
    Spread wallSpread = SpreadOf(wall);
    Spread cpuSpread = SpreadOf(cpu);
    std::printf("RESULT %.4f %.4f %.4f %.4f %.0f %ld %s\n", wallSpread.median, wallSpread.p99,
                cpuSpread.median, cpuSpread.p99, SpreadOf(draws).median, PeakRssKib(),
                game.renderer ? "gl" : "none");
    if (!game.renderer)
        std::fprintf(stderr, "window bench: no renderer (%s): frames are only swapped\n",
                     game.rendererError.c_str());
    return 0;
}

int RunCase(const std::string& name)
{
    Log::SetConsoleLevel(LogLevel::Warning);
    constexpr int kGameSamples = WindowSettings{}.msaaSamples;
    if (name == "empty") {
        WindowedGame game(false, kGameSamples);
        return MeasureFrames(game);
    }
    if (name == "level1" || name == "level1-noui" || name == "tower40" || name == "level100" ||
        name == "level500") {
        int level = name == "level100" ? 100 : name == "level500" ? 500 : 1;
        WindowedGame game(true, kGameSamples, level);
        if (!game.SettleAtStage() || (name == "tower40" && !game.RaiseTower(kTowerTiers))) {
            std::fprintf(stderr, "window bench: the stage did not settle\n");
            return 1;
        }
        if (name == "level1-noui")
            game.HideInterface();
        return MeasureFrames(game);
    }
    if (name == "startup" || name == "startup-msaa") {
        // The multisampled window is measured for comparison with the default one.
        constexpr int kMultisamples = 4;
        WindowedGame game(true, name == "startup" ? kGameSamples : kMultisamples);
        game.world->RunFrame();
        // The frame is presented once the swap has returned.
        std::printf("RESULT %lld %lld %ld %s\n", NowNanoseconds(CLOCK_MONOTONIC),
                    NowNanoseconds(CLOCK_THREAD_CPUTIME_ID), PeakRssKib(),
                    game.renderer ? "gl" : "none");
        std::fflush(stdout);
        // What follows the first frame is not start-up: leave without tearing down.
        std::_Exit(0);
    }
    std::fprintf(stderr, "window bench: no case '%s'\n", name.c_str());
    return 2;
}

// Parent side: starts a child and returns its RESULT line, or nothing when it failed.
std::optional<std::string> Spawn(const std::vector<std::string>& arguments, long long& startNs,
                                 int& exitCode)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    startNs = NowNanoseconds(CLOCK_MONOTONIC);
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (ssize_t read = 0; (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(read));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::size_t at = output.find("RESULT ");
    if (exitCode != 0 || at == std::string::npos)
        return std::nullopt;
    return output.substr(at + 7);
}

// One line of the table, in milliseconds and MiB.
struct Row
{
    std::string label;
    bool ok = false;
    double wallMedian = 0.0;
    double wallP99 = 0.0;
    double cpuMedian = 0.0;
    double cpuP99 = 0.0;
    std::string draws = "-";
    double rssMiB = 0.0;
    std::string renderer;
};

void Print(const Row& row, const char* format)
{
    if (!row.ok)
        return;
    std::printf(format, row.label.c_str(), row.wallMedian, row.wallP99, row.cpuMedian, row.cpuP99,
                row.draws.c_str(), row.rssMiB, row.renderer.c_str());
}

Row FrameCase(const std::string& self, const char* name, const char* label)
{
    Row row;
    row.label = label;
    long long startNs = 0;
    int exitCode = 0;
    std::optional<std::string> line = Spawn({self, "--case", name}, startNs, exitCode);
    double draws = 0;
    long rss = 0;
    char renderer[16] = {};
    if (!line ||
        std::sscanf(line->c_str(), "%lf %lf %lf %lf %lf %ld %15s", &row.wallMedian, &row.wallP99,
                    &row.cpuMedian, &row.cpuP99, &draws, &rss, renderer) != 7) {
        std::printf("%-34s failed (exit %d)\n", label, exitCode);
        return row;
    }
    row.ok = true;
    row.draws = std::to_string(static_cast<int>(draws));
    row.rssMiB = static_cast<double>(rss) / 1024.0;
    row.renderer = renderer;
    Print(row, "%-34s %8.3f %8.3f %8.3f %8.3f %6s %8.1f  %s\n");
    return row;
}

Row Startup(const std::string& self, const char* name, const char* label)
{
    Row row;
    row.label = label;
    std::vector<double> wall;
    std::vector<double> cpu;
    long rss = 0;
    char renderer[16] = {};
    for (int run = 0; run < kStartupRuns; ++run) {
        long long startNs = 0;
        int exitCode = 0;
        std::optional<std::string> line = Spawn({self, "--case", name}, startNs, exitCode);
        long long presentedNs = 0;
        long long cpuNs = 0;
        long runRss = 0;
        if (!line || std::sscanf(line->c_str(), "%lld %lld %ld %15s", &presentedNs, &cpuNs, &runRss,
                                 renderer) != 4) {
            std::printf("%-34s failed (exit %d)\n", label, exitCode);
            return row;
        }
        wall.push_back(static_cast<double>(presentedNs - startNs) / 1e6);
        cpu.push_back(static_cast<double>(cpuNs) / 1e6);
        rss = std::max(rss, runRss);
    }
    Spread wallSpread = SpreadOf(wall);
    Spread cpuSpread = SpreadOf(cpu);
    row = {label,
           true,
           wallSpread.median,
           wallSpread.p99,
           cpuSpread.median,
           cpuSpread.p99,
           "-",
           static_cast<double>(rss) / 1024.0,
           renderer};
    Print(row, "%-34s %8.1f %8.1f %8.1f %8.1f %6s %8.1f  %s\n");
    return row;
}

void WriteMarkdown(const std::filesystem::path& file, const std::vector<Row>& rows,
                   const Row& empty, const Row& level1, const Row& tower40)
{
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "window bench: could not write %s\n", file.c_str());
        return;
    }
    std::fprintf(out,
                 "## Windowed game\n\n540x960 under Xvfb (software GL), vsync off, %d frames "
                 "after %d of warm-up; start-up over %d runs. Milliseconds.\n\n",
                 kMeasuredFrames, kWarmUpFrames, kStartupRuns);
    std::fprintf(out, "| case | wall median | wall p99 | CPU median | CPU p99 | p99 / median | "
                      "draw calls | peak RSS MiB |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& row : rows) {
        if (!row.ok) {
            std::fprintf(out, "| %s | failed | | | | | | |\n", row.label.c_str());
            continue;
        }
        std::fprintf(out, "| %s | %.3f | %.3f | %.3f | %.3f | %.2f | %s | %.1f |\n",
                     row.label.c_str(), row.wallMedian, row.wallP99, row.cpuMedian, row.cpuP99,
                     row.wallMedian > 0 ? row.wallP99 / row.wallMedian : 0.0, row.draws.c_str(),
                     row.rssMiB);
    }
    if (empty.ok && level1.ok && tower40.ok && empty.wallMedian > 0 && level1.wallMedian > 0)
        std::fprintf(out,
                     "\nLevel 1's frame is %.2fx the empty frame; the 40-tier tower's is %.2fx "
                     "level 1's (wall medians).\n",
                     level1.wallMedian / empty.wallMedian, tower40.wallMedian / level1.wallMedian);
    std::fclose(out);
}

// The whole game binary for comparison: start-up, one frame and the tear-down.
void PrintWholeRun(const std::string& game)
{
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                    ("spinshot-window-bench-" + std::to_string(getpid()));
    std::vector<double> whole;
    for (int run = 0; run < kStartupRuns; ++run) {
        long long startNs = 0;
        int exitCode = 0;
        Spawn({game, "--frames", "1", "--data-dir", dataDir.string()}, startNs, exitCode);
        if (exitCode != 0) {
            std::printf("%-34s failed (exit %d)\n", "spinshot --frames 1, start to exit", exitCode);
            std::filesystem::remove_all(dataDir);
            return;
        }
        whole.push_back(static_cast<double>(NowNanoseconds(CLOCK_MONOTONIC) - startNs) / 1e6);
    }
    std::filesystem::remove_all(dataDir);
    Spread wholeSpread = SpreadOf(whole);
    std::printf("%-34s %8.1f %8.1f\n", "spinshot --frames 1, start to exit", wholeSpread.median,
                wholeSpread.p99);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0)
        return RunCase(argv[2]);
    std::optional<std::filesystem::path> markdown;
    if (argc == 3 && std::strcmp(argv[1], "--markdown") == 0)
        markdown = argv[2];
    else if (argc != 1) {
        std::fprintf(stderr,
                     "usage: %s [--markdown FILE]   (runs every case, each in a child "
                     "process)\n",
                     argv[0]);
        return 2;
    }
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::printf("window bench: 540x960 under %s, vsync off, %d frames after %d of warm-up\n",
                std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "no display", kMeasuredFrames,
                kWarmUpFrames);
    std::printf("%-34s %8s %8s %8s %8s %6s %8s  %s\n", "case (ms per frame)", "wall med",
                "wall p99", "cpu med", "cpu p99", "draws", "RSS MiB", "renderer");
    Row empty = FrameCase(self, "empty", "(a) empty frame (clear and swap)");
    Row level1 = FrameCase(self, "level1", "(b) game frame, level 1");
    Row level1NoUi = FrameCase(self, "level1-noui", "(b') the same without the UI");
    Row level100 = FrameCase(self, "level100", "(b) game frame, level 100");
    Row level500 = FrameCase(self, "level500", "(b) game frame, level 500");
    Row tower40 = FrameCase(self, "tower40", "(c) game frame, 40-tier tower");
    Row startup = Startup(self, "startup", "(d) start to first frame");
    Row startupMsaa = Startup(self, "startup-msaa", "(d) the same, 4x MSAA window");
    PrintWholeRun(SPINSHOT_BINARY);
    if (markdown)
        WriteMarkdown(
            *markdown,
            {empty, level1, level1NoUi, level100, level500, tower40, startup, startupMsaa}, empty,
            level1, tower40);
    return 0;
}
