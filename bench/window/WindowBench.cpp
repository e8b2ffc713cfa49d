// Cost of the windowed game under Xvfb at 540x960, run by `make bench-window` and `make bench`,
// side by side with the bare SDL2 + GL probe in the same run: (a) an empty frame of the platform
// layer (clear and swap), (b) the game frame at levels 1, 100 and 500, (c) the level-1 stage
// with towers of 10 to 640 tiers, (d) the game's start to its first presented frame, (e) the
// probe's own scene built from engine objects. Each case runs in a fresh child process, so its
// peak RSS is its own; every case runs in each of a few rounds, beside the probe's runs, and
// the rows give the median of the rounds. With --markdown FILE the tables and the goals go to
// FILE as Markdown too; with --probe PROGRAM the probe is run (make bench builds it).
#include "bench/window/ProbeScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/PngFile.h"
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

#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace spinshot;

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kDefaultRounds = 3;
constexpr int kStartupRuns = 10;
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

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double P99(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    std::size_t at = (values.size() * 99 + 99) / 100 - 1;
    return values[std::min(at, values.size() - 1)];
}

// The game's window, world and platform services, built as the windowed start-up builds them.
struct WindowedGame
{
    enum class Scene
    {
        None,
        Game,
        Probe
    };

    explicit WindowedGame(Scene scene, int level = 1)
    {
        WindowSettings windowSettings;
        windowSettings.vsync = false;  // the cost of a frame, not the display's refresh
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
        if (scene == Scene::Probe)
            ProbeScene::Build(*world);
        if (scene != Scene::Game)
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

    // Puts a tower of `tiers` tiers where the stage's own tower stood, already risen: a tall
    // tower would take minutes of frames to rise.
    bool RaiseTower(int tiers)
    {
        CreateTower* tower = GameController::Instance().Tower();
        std::vector<Transform*> oldTiers = tower->GetTransform().Children();
        for (Transform* child : oldTiers)
            world->Destroy(child->GetGameObject());
        tower->Build(tiers, false);
        glm::vec3 resting = tower->GetTransform().LocalPosition();
        resting.y = 0.0f;
        tower->GetTransform().SetLocalPosition(resting);
        return SettleAtStage();
    }

    void WriteScreenshot(const std::string& file)
    {
        if (!renderer)
            return;
        Result<RgbaImage> image = renderer->Capture(*world, window->DrawableSize(), 1);
        if (!image.Ok() || !PngFile::Write(image.Value(), file).Ok())
            std::fprintf(stderr, "window bench: could not write %s\n", file.c_str());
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
int MeasureFrames(WindowedGame& game, const char* screenshot)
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
    std::printf("RESULT %.4f %.4f %.4f %.4f %.0f %ld %s\n", Median(wall), P99(wall), Median(cpu),
                P99(cpu), Median(draws), PeakRssKib(), game.renderer ? "gl" : "none");
    std::fflush(stdout);
    if (!game.renderer)
        std::fprintf(stderr, "window bench: no renderer (%s): frames are only swapped\n",
                     game.rendererError.c_str());
    if (screenshot != nullptr)
        game.WriteScreenshot(screenshot);
    return 0;
}

// The tower heights of the (c) rows.
constexpr int kTowerHeights[] = {10, 40, 160, 640};

int RunCase(const std::string& name, const char* screenshot)
{
    Log::SetConsoleLevel(LogLevel::Warning);
    if (name == "empty") {
        WindowedGame game(WindowedGame::Scene::None);
        return MeasureFrames(game, screenshot);
    }
    if (name == "probe-scene") {
        WindowedGame game(WindowedGame::Scene::Probe);
        return MeasureFrames(game, screenshot);
    }
    int tiers = 0;
    if (name.rfind("tower", 0) == 0)
        tiers = std::atoi(name.c_str() + 5);
    if (name == "level1" || name == "level1-noui" || name == "level100" || name == "level500" ||
        tiers > 0) {
        int level = name == "level100" ? 100 : name == "level500" ? 500 : 1;
        WindowedGame game(WindowedGame::Scene::Game, level);
        if (!game.SettleAtStage() || (tiers > 0 && !game.RaiseTower(tiers))) {
            std::fprintf(stderr, "window bench: the stage did not settle\n");
            return 1;
        }
        if (name == "level1-noui")
            game.HideInterface();
        return MeasureFrames(game, screenshot);
    }
    std::fprintf(stderr, "window bench: no case '%s'\n", name.c_str());
    return 2;
}

// Parent side: starts a child with `extraEnvironment` added and returns what it printed on
// stdout (and stderr, with `withStderr`), or nothing when it could not start or failed.
std::optional<std::string> Spawn(const std::vector<std::string>& arguments, int& exitCode,
                                 const std::vector<std::string>& extraEnvironment = {},
                                 bool withStderr = false)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (withStderr)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.push_back(*entry);
    for (const std::string& entry : extraEnvironment)
        environment.push_back(const_cast<char*>(entry.c_str()));
    environment.push_back(nullptr);
    pid_t child = 0;
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        exitCode = -1;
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
    if (exitCode != 0)
        return std::nullopt;
    return output;
}

// One case's figures over the rounds, in milliseconds and MiB.
struct Row
{
    Row(std::string name, std::string label) : name(std::move(name)), label(std::move(label)) {}

    std::string name;
    std::string label;
    std::vector<double> wallMedian;
    std::vector<double> wallP99;
    std::vector<double> cpuMedian;
    std::vector<double> cpuP99;
    std::vector<double> rssMiB;
    // Main-thread CPU per frame with llvmpipe drawing on that thread alone: the whole frame's
    // work, which a loaded machine disturbs far less than the wall time.
    std::vector<double> workCpu;
    std::string draws = "-";
    bool failed = false;

    bool Ok() const { return !failed && !wallMedian.empty(); }
    double Wall() const { return Median(wallMedian); }
    double Rss() const { return Median(rssMiB); }
    double Work() const { return Median(workCpu); }
};

// llvmpipe's setting for drawing on the calling thread only.
const std::vector<std::string> kOneRenderingThread{"LP_NUM_THREADS=0"};

void RunFrameCase(const std::string& self, Row& row, bool oneThread = false)
{
    int exitCode = 0;
    std::optional<std::string> output =
        Spawn({self, "--case", row.name}, exitCode,
              oneThread ? kOneRenderingThread : std::vector<std::string>{});
    std::size_t at = output ? output->find("RESULT ") : std::string::npos;
    double figures[5] = {};
    long rss = 0;
    char renderer[16] = {};
    if (at == std::string::npos ||
        std::sscanf(output->c_str() + at + 7, "%lf %lf %lf %lf %lf %ld %15s", &figures[0],
                    &figures[1], &figures[2], &figures[3], &figures[4], &rss, renderer) != 7) {
        std::printf("%-36s failed (exit %d)\n", row.label.c_str(), exitCode);
        row.failed = true;
        return;
    }
    if (oneThread) {
        row.workCpu.push_back(figures[2]);
        std::printf("%-36s %8s %8s %8.3f %8s  one rendering thread\n", row.label.c_str(), "", "",
                    figures[2], "");
        std::fflush(stdout);
        return;
    }
    row.wallMedian.push_back(figures[0]);
    row.wallP99.push_back(figures[1]);
    row.cpuMedian.push_back(figures[2]);
    row.cpuP99.push_back(figures[3]);
    row.draws = std::to_string(static_cast<int>(figures[4]));
    row.rssMiB.push_back(static_cast<double>(rss) / 1024.0);
    std::printf("%-36s %8.3f %8.3f %8.3f %8.3f %6s %8.1f  %s\n", row.label.c_str(), figures[0],
                figures[1], figures[2], figures[3], row.draws.c_str(), row.rssMiB.back(), renderer);
    std::fflush(stdout);
}

// The probe's key=value line.
using ProbeLine = std::map<std::string, std::string>;

std::optional<ProbeLine> RunProbe(const std::string& probe, const std::string& mode, int frames,
                                  bool timed, std::vector<std::string> environment = {})
{
    if (timed) {
        // The probe counts its start from SPIN_T0, seconds on the real-time clock.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        char t0[64];
        std::snprintf(t0, sizeof t0, "SPIN_T0=%lld.%09ld", static_cast<long long>(now.tv_sec),
                      now.tv_nsec);
        environment.emplace_back(t0);
    }
    int exitCode = 0;
    std::optional<std::string> output =
        Spawn({probe, "--mode", mode, "--frames", std::to_string(frames)}, exitCode, environment);
    if (!output)
        return std::nullopt;
    ProbeLine line;
    std::size_t at = 0;
    while (at < output->size()) {
        std::size_t end = output->find_first_of(" \n", at);
        if (end == std::string::npos)
            end = output->size();
        std::string pair = output->substr(at, end - at);
        if (std::size_t equals = pair.find('='); equals != std::string::npos)
            line[pair.substr(0, equals)] = pair.substr(equals + 1);
        at = end + 1;
    }
    if (!line.contains("p50_ms"))
        return std::nullopt;
    return line;
}

double Number(const ProbeLine& line, const std::string& key)
{
    auto found = line.find(key);
    return found != line.end() ? std::atof(found->second.c_str()) : 0.0;
}

// The probe's figures over the rounds.
struct ProbeRow
{
    explicit ProbeRow(std::string label) : label(std::move(label)) {}

    std::string label;
    std::vector<double> p50;
    std::vector<double> p99;
    std::vector<double> mainCpu;
    std::vector<double> rssMiB;
    std::vector<double> workCpu;  // main-thread CPU per frame (mean) on one rendering thread
    bool Ok() const { return !p50.empty(); }
};

void RunProbeFrames(const std::string& probe, const std::string& mode, ProbeRow& row,
                    bool oneThread = false)
{
    std::optional<ProbeLine> line =
        RunProbe(probe, mode, kWarmUpFrames + kMeasuredFrames, false,
                 oneThread ? kOneRenderingThread : std::vector<std::string>{});
    if (!line) {
        std::printf("%-36s failed\n", row.label.c_str());
        return;
    }
    if (oneThread) {
        row.workCpu.push_back(Number(*line, "main_cpu_ms"));
        std::printf("%-36s %8s %8s %8.3f %8s  one rendering thread, probe\n", row.label.c_str(), "",
                    "", row.workCpu.back(), "");
        std::fflush(stdout);
        return;
    }
    row.p50.push_back(Number(*line, "p50_ms"));
    row.p99.push_back(Number(*line, "p99_ms"));
    row.mainCpu.push_back(Number(*line, "main_cpu_ms"));
    row.rssMiB.push_back(Number(*line, "maxrss_kb") / 1024.0);
    std::printf("%-36s %8.3f %8.3f %8.3f %8s %6s %8.1f  probe\n", row.label.c_str(), row.p50.back(),
                row.p99.back(), row.mainCpu.back(), "", "", row.rssMiB.back());
    std::fflush(stdout);
}

// Start-up of the game as a player starts it (menu, sounds, store, ads, analytics), beside the
// probe's: from main to the first presented frame, and the game's whole run of one frame.
struct Startup
{
    std::vector<double> mainToFirst;
    std::vector<double> startToExit;
    std::vector<double> probeMainToFirst;
    std::vector<double> probeStartToFirst;
    bool failed = false;
};

void RunStartups(const std::string& game, const std::string& probe, Startup& startup)
{
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                    ("spinshot-window-bench-" + std::to_string(getpid()));
    for (int run = 0; run < kStartupRuns && !startup.failed; ++run) {
        if (!probe.empty())
            if (std::optional<ProbeLine> line = RunProbe(probe, "empty", 1, true)) {
                startup.probeMainToFirst.push_back(Number(*line, "main_to_first_ms"));
                startup.probeStartToFirst.push_back(Number(*line, "start_to_first_ms"));
            }
        int exitCode = 0;
        long long startNs = NowNanoseconds(CLOCK_MONOTONIC);
        std::optional<std::string> output =
            Spawn({game, "--frames", "1", "--data-dir", dataDir.string()}, exitCode, {}, true);
        double exitMs = static_cast<double>(NowNanoseconds(CLOCK_MONOTONIC) - startNs) / 1e6;
        const std::string marker = "first frame presented ";
        std::size_t at = output ? output->find(marker) : std::string::npos;
        if (at == std::string::npos) {
            std::printf("%-36s failed (exit %d)\n", "(d) start to first frame", exitCode);
            startup.failed = true;
            break;
        }
        startup.mainToFirst.push_back(std::atof(output->c_str() + at + marker.size()));
        startup.startToExit.push_back(exitMs);
    }
    std::filesystem::remove_all(dataDir);
    if (startup.failed)
        return;
    std::printf("%-36s %8.1f %8.1f\n", "(d) start to first frame", Median(startup.mainToFirst),
                P99(startup.mainToFirst));
    if (!startup.probeMainToFirst.empty())
        std::printf("%-36s %8.1f %8.1f  probe\n", "(d) probe: main to first frame",
                    Median(startup.probeMainToFirst), P99(startup.probeMainToFirst));
    std::printf("%-36s %8.1f %8.1f\n", "spinshot --frames 1, start to exit",
                Median(startup.startToExit), P99(startup.startToExit));
    std::fflush(stdout);
}

struct Goal
{
    std::string what;
    std::string ours;
    std::string probe;
    double ratio = 0.0;  // 0: not measured
    double limit = 0.0;
    // The same ratio of the frames' work on one rendering thread; 0 where it does not apply.
    double workRatio = 0.0;
    std::string work;
};

Goal RatioGoal(std::string what, double ours, double against, double limit, const char* format,
               std::string againstText = {})
{
    Goal goal;
    goal.what = std::move(what);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, ours);
    goal.ours = buffer;
    std::snprintf(buffer, sizeof buffer, format, against);
    goal.probe = againstText.empty() ? std::string(buffer) : againstText + " " + buffer;
    goal.ratio = ours > 0.0 && against > 0.0 ? ours / against : 0.0;
    goal.limit = limit;
    return goal;
}

// A frame goal's work ratio, from the rows' one-thread figures.
void AddWork(Goal& goal, double ours, double against)
{
    if (ours <= 0.0 || against <= 0.0)
        return;
    goal.workRatio = ours / against;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.2f / %.2f ms: %.2fx", ours, against, goal.workRatio);
    goal.work = buffer;
}

// Met only when the work agrees: a wall ratio within the goal with the work beyond it is the
// machine's load, not the frame.
std::string Standing(const Goal& goal)
{
    if (goal.ratio <= 0.0)
        return "not measured";
    if (goal.ratio > goal.limit)
        return "not met";
    if (goal.workRatio > goal.limit)
        return "not met (the wall ratio is within it, the work is not)";
    return "met";
}

struct Report
{
    int rounds = 0;
    std::vector<Row> rows;
    std::vector<ProbeRow> probeRows;
    Startup startup;
    std::vector<Goal> goals;
};

const Row* Find(const Report& report, const std::string& name)
{
    for (const Row& row : report.rows)
        if (row.name == name && row.Ok())
            return &row;
    return nullptr;
}

void ComputeGoals(Report& report)
{
    const Row* empty = Find(report, "empty");
    const Row* level1 = Find(report, "level1");
    const Row* level500 = Find(report, "level500");
    const Row* tower40 = Find(report, "tower40");
    const Row* scene = Find(report, "probe-scene");
    const ProbeRow* probeEmpty = report.probeRows[0].Ok() ? &report.probeRows[0] : nullptr;
    const ProbeRow* probeInst = report.probeRows[1].Ok() ? &report.probeRows[1] : nullptr;
    std::vector<Goal>& goals = report.goals;
    if (empty && probeEmpty) {
        goals.push_back(RatioGoal("(a) empty frame (clear and swap), wall median, ms",
                                  empty->Wall(), Median(probeEmpty->p50), 1.3, "%.3f"));
        AddWork(goals.back(), empty->Work(), Median(probeEmpty->workCpu));
    }
    const Startup& startup = report.startup;
    if (!startup.failed && !startup.mainToFirst.empty() && !startup.probeMainToFirst.empty())
        goals.push_back(RatioGoal("(d) start to first frame (main to first presented frame), ms",
                                  Median(startup.mainToFirst), Median(startup.probeMainToFirst),
                                  1.3, "%.1f"));
    if (level1 && level500) {
        goals.push_back(RatioGoal("(b) game frame, level 500, against level 1, wall median, ms",
                                  level500->Wall(), level1->Wall(), 1.2, "%.3f", "level 1:"));
        AddWork(goals.back(), level500->Work(), level1->Work());
    }
    if (level1 && tower40) {
        goals.push_back(RatioGoal("(c) game frame, 40-tier tower, against level 1, wall median, ms",
                                  tower40->Wall(), level1->Wall(), 1.2, "%.3f", "level 1:"));
        AddWork(goals.back(), tower40->Work(), level1->Work());
    }
    const Row* tower10 = Find(report, "tower10");
    for (int tiers : kTowerHeights) {
        const Row* tower = Find(report, "tower" + std::to_string(tiers));
        if (tower && tower10 && tiers != kTowerHeights[0]) {
            goals.push_back(RatioGoal("(c) game frame, " + std::to_string(tiers) +
                                          "-tier tower, against the 10-tier one, wall median, ms",
                                      tower->Wall(), tower10->Wall(), 1.2, "%.3f", "10 tiers:"));
            AddWork(goals.back(), tower->Work(), tower10->Work());
        }
    }
    if (level1 && probeInst)
        goals.push_back(RatioGoal("peak RSS, game frame at level 1, MiB", level1->Rss(),
                                  Median(probeInst->rssMiB), 1.1, "%.1f", "boxes:"));
    if (scene && probeInst) {
        goals.push_back(RatioGoal("(e) the probe's scene through our renderer, wall median, ms",
                                  scene->Wall(), Median(probeInst->p50), 1.1, "%.3f"));
        AddWork(goals.back(), scene->Work(), Median(probeInst->workCpu));
    }
}

void PrintGoals(std::FILE* out, const Report& report, bool markdown)
{
    if (markdown)
        std::fprintf(out, "| goal | Spinshot | against | ratio | at most | work on one rendering "
                          "thread (CPU ms a frame) | where it stands |\n"
                          "|---|---:|---:|---:|---:|---:|---|\n");
    for (const Goal& goal : report.goals) {
        if (markdown)
            std::fprintf(out, "| %s | %s | %s | %.2fx | %.1fx | %s | %s |\n", goal.what.c_str(),
                         goal.ours.c_str(), goal.probe.c_str(), goal.ratio, goal.limit,
                         goal.work.empty() ? "-" : goal.work.c_str(), Standing(goal).c_str());
        else
            std::fprintf(out, "%-72s %10s %18s %6.2fx (at most %.1fx) work %s: %s\n",
                         goal.what.c_str(), goal.ours.c_str(), goal.probe.c_str(), goal.ratio,
                         goal.limit, goal.work.empty() ? "-" : goal.work.c_str(),
                         Standing(goal).c_str());
    }
}

void WriteMarkdown(const std::filesystem::path& file, const Report& report)
{
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "window bench: could not write %s\n", file.c_str());
        return;
    }
    std::fprintf(out,
                 "## Windowed game\n\n540x960 under Xvfb (software GL), vsync off, %d frames "
                 "after %d of warm-up, each case in %d rounds beside the probe's runs (the "
                 "medians of the rounds); start-up over %d runs of each. Milliseconds.\n\n",
                 kMeasuredFrames, kWarmUpFrames, report.rounds, kStartupRuns);
    std::fprintf(out, "| case | wall median | wall p99 | CPU median | CPU p99 | p99 / median | "
                      "draw calls | peak RSS MiB | CPU median, one rendering thread |\n"
                      "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& row : report.rows) {
        if (!row.Ok()) {
            std::fprintf(out, "| %s | failed | | | | | | | |\n", row.label.c_str());
            continue;
        }
        double wall = row.Wall();
        double p99 = Median(row.wallP99);
        std::fprintf(out, "| %s | %.3f | %.3f | %.3f | %.3f | %.2f | %s | %.1f | %s |\n",
                     row.label.c_str(), wall, p99, Median(row.cpuMedian), Median(row.cpuP99),
                     wall > 0 ? p99 / wall : 0.0, row.draws.c_str(), row.Rss(),
                     row.workCpu.empty() ? "-" : fmt::format("{:.3f}", row.Work()).c_str());
    }
    for (const ProbeRow& row : report.probeRows)
        if (row.Ok())
            std::fprintf(out, "| %s | %.3f | %.3f | %.3f | | | | %.1f | %s |\n", row.label.c_str(),
                         Median(row.p50), Median(row.p99), Median(row.mainCpu), Median(row.rssMiB),
                         row.workCpu.empty() ? "-"
                                             : fmt::format("{:.3f}", Median(row.workCpu)).c_str());
    const Startup& startup = report.startup;
    if (!startup.failed && !startup.mainToFirst.empty()) {
        std::fprintf(out, "| (d) start to first frame | %.1f | %.1f | | | %.2f | | | |\n",
                     Median(startup.mainToFirst), P99(startup.mainToFirst),
                     P99(startup.mainToFirst) / Median(startup.mainToFirst));
        if (!startup.probeMainToFirst.empty())
            std::fprintf(out, "| (d) probe: main to first frame | %.1f | %.1f | | | | | | |\n",
                         Median(startup.probeMainToFirst), P99(startup.probeMainToFirst));
        std::fprintf(out, "| spinshot --frames 1, start to exit | %.1f | %.1f | | | | | | |\n",
                     Median(startup.startToExit), P99(startup.startToExit));
        if (!startup.probeStartToFirst.empty())
            std::fprintf(out, "| probe: process start to first frame | %.1f | %.1f | | | | | | |\n",
                         Median(startup.probeStartToFirst), P99(startup.probeStartToFirst));
    }
    std::fprintf(out, "\n(d) is the game's own start (`spinshot --frames 1`: store, sounds, ads, "
                      "analytics and the menu), timed from main as the probe times itself; "
                      "(e) draws the probe's 2898 boxes as engine objects, with the probe's "
                      "unshadowed light and the game's FXAA pass. The last column runs each "
                      "case once more with llvmpipe drawing on the main thread alone "
                      "(LP_NUM_THREADS=0; the probe's figure is its mean): the frame's whole "
                      "work, which the shared machine's load disturbs far less than the wall "
                      "time; a frame goal counts as met only when that ratio agrees.\n\n"
                      "### Goals\n\n");
    PrintGoals(out, report, true);
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--case") == 0)
        return RunCase(argv[2],
                       argc == 5 && std::strcmp(argv[3], "--screenshot") == 0 ? argv[4] : nullptr);
    std::optional<std::filesystem::path> markdown;
    std::string probe;
    int rounds = kDefaultRounds;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--markdown") == 0 && i + 1 < argc) {
            markdown = argv[++i];
        } else if (std::strcmp(argv[i], "--probe") == 0 && i + 1 < argc) {
            probe = argv[++i];
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: %s [--markdown FILE] [--probe PROGRAM] [--rounds N]\n"
                         "       %s --case NAME [--screenshot FILE]   (one case, in this "
                         "process)\n",
                         argv[0], argv[0]);
            return 2;
        }
    }
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::printf("window bench: 540x960 under %s, vsync off, %d frames after %d of warm-up, %d "
                "rounds, %ld cores\n",
                std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "no display", kMeasuredFrames,
                kWarmUpFrames, rounds, sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-36s %8s %8s %8s %8s %6s %8s  %s\n", "case (ms per frame)", "wall med",
                "wall p99", "cpu med", "cpu p99", "draws", "RSS MiB", "renderer");
    Report report;
    report.rounds = rounds;
    report.rows = std::vector<Row>{
        {"empty", "(a) empty frame (clear and swap)"},
        {"level1", "(b) game frame, level 1"},
        {"level1-noui", "(b') the same without the UI"},
        {"level100", "(b) game frame, level 100"},
        {"level500", "(b) game frame, level 500"},
        {"tower10", "(c) game frame, 10-tier tower"},
        {"tower40", "(c) game frame, 40-tier tower"},
        {"tower160", "(c) game frame, 160-tier tower"},
        {"tower640", "(c) game frame, 640-tier tower"},
        {"probe-scene", "(e) the probe's scene"},
    };
    report.probeRows = {ProbeRow("probe: empty frame (clear and swap)"),
                        ProbeRow("probe: 2898 boxes, one instanced draw")};
    for (int round = 0; round < rounds; ++round) {
        if (!probe.empty())
            RunProbeFrames(probe, "empty", report.probeRows[0]);
        for (Row& row : report.rows) {
            if (row.failed)
                continue;
            if (!probe.empty() && row.name == "probe-scene")
                RunProbeFrames(probe, "inst", report.probeRows[1]);
            RunFrameCase(self, row);
        }
    }
    // One more pass with llvmpipe on the main thread alone: the frames' whole work.
    if (!probe.empty()) {
        RunProbeFrames(probe, "empty", report.probeRows[0], true);
        RunProbeFrames(probe, "inst", report.probeRows[1], true);
    }
    for (Row& row : report.rows)
        if (!row.failed && row.name != "level1-noui")
            RunFrameCase(self, row, true);
    RunStartups(SPINSHOT_BINARY, probe, report.startup);
    ComputeGoals(report);
    std::printf("\ngoals (medians of the rounds):\n");
    PrintGoals(stdout, report, false);
    if (markdown)
        WriteMarkdown(*markdown, report);
    return 0;
}
