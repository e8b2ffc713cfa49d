#include "app/GameRunner.h"

#include "app/CommitReportingStore.h"
#include "app/ContentFolder.h"
#include "app/GameAudio.h"
#include "app/StorePath.h"
#include "app/WindowedRun.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/analytics/LocalAnalyticsRecorder.h"
#include "engine/analytics/MemoryAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/AppActivity.h"
#include "engine/device/RecordingDevice.h"
#include "engine/device/RecordingScreenCapture.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/SystemCalendar.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/UserDataPath.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Utf8.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/Utilities.h"
#include "game/settings/GameSettings.h"
#include "tools/autoplay/AutoPlayer.h"
#include "tools/autoplay/MonkeyPlayer.h"
#include "tools/autoplay/RuleWatcher.h"
#include "tools/autoplay/RunStats.h"
#include "tools/capture/ScreenshotPlan.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>

namespace spinshot {

namespace {

constexpr double kFixedFrameSeconds = 1.0 / 60.0;
// A settings file the game cannot use is bad input, as a bad flag is: the same exit code.
constexpr int kBadInputExitCode = 2;
// A bot's run in which the game broke a rule of its levels.
constexpr int kRuleBrokenExitCode = 3;

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
}

// `opened` becomes the folder of the store, and stays empty when the store lives in memory;
// `lock` keeps other runs off that folder. Null when another run has the folder already (said
// on stderr): two runs would each write their own level and balance over the other's.
std::unique_ptr<PreferenceStore> OpenStore(const std::string& dataDir,
                                           std::filesystem::path& opened,
                                           std::optional<DataDirectoryLock>& lock)
{
    std::filesystem::path folder = dataDir;
    if (folder.empty()) {
        Result<std::filesystem::path> userFolder =
            UserDataPath::For(StorePath::kOrganisation, StorePath::kApplication);
        if (!userFolder.Ok()) {
            Log::Warning("Progress will not be saved in this run: {}", userFolder.Error());
            return std::make_unique<MemoryPreferenceStore>();
        }
        folder = userFolder.Value();
        // A --data-dir has been checked with the command line.
        if (std::string tooLong = StorePath::ProblemWith(folder); !tooLong.empty()) {
            Log::Warning("Progress will not be saved in this run: {}", tooLong);
            return std::make_unique<MemoryPreferenceStore>();
        }
    }
    lock.emplace(DataDirectoryLock::Acquire(folder));
    if (lock->Status() == LockStatus::InUse) {
        std::cerr << "spinshot: " << lock->Problem() << "\n";
        return nullptr;
    }
    Result<std::unique_ptr<SqlitePreferenceStore>> store = SqlitePreferenceStore::Open(folder);
    if (!store.Ok()) {
        Log::Warning("Progress will not be saved in this run: {}", store.Error());
        return std::make_unique<MemoryPreferenceStore>();
    }
    if (lock->Status() == LockStatus::Unavailable)
        Log::Warning("{}; a second run of the game on {} would not be kept out", lock->Problem(),
                     folder.string());
    opened = folder;
    return std::move(store.Value());
}

// The analytics file goes beside the store: a run whose store lives in memory (OpenStore says
// why) keeps its analytics in memory too, as do headless runs without --data-dir.
std::optional<std::filesystem::path> AnalyticsFolder(const CommandLine& commandLine,
                                                     const std::filesystem::path& storeFolder)
{
    if (storeFolder.empty() || (commandLine.headless && commandLine.dataDir.empty()))
        return std::nullopt;
    return storeFolder;
}

// What the window asks fontconfig for: the texts need Russian and English letters, the icon
// font the menu toggle's symbol (any icon font has all of the game's or none).
WindowedRun::FontQueries FontQueriesOf(const GameSettings& settings)
{
    auto query = [](const FontChoice& choice) {
        FontQuery made;
        made.family = choice.family;
        made.bold = choice.bold;
        made.package = choice.package;
        return made;
    };
    WindowedRun::FontQueries queries;
    FontQuery& text = queries[static_cast<std::size_t>(FontFace::Text)];
    text = query(settings.fonts.text);
    text.language = "ru";
    FontQuery& display = queries[static_cast<std::size_t>(FontFace::Display)];
    display = query(settings.fonts.display);
    display.language = "ru";
    FontQuery& icons = queries[static_cast<std::size_t>(FontFace::Icons)];
    icons = query(settings.fonts.icons);
    const std::string& probe = settings.interface.icons.menu;
    for (std::size_t at = 0; at < probe.size();)
        icons.mustCover.push_back(Utf8::Next(probe, at));
    return queries;
}

}  // namespace

int GameRunner::Run()
{
    Result<std::filesystem::path> contentFolder = ContentFolder::Find(commandLine.contentDir);
    if (!contentFolder.Ok()) {
        std::cerr << "spinshot: " << contentFolder.Error() << "\n";
        return 1;
    }
    const std::filesystem::path& contentDir = contentFolder.Value();
    Result<GameSettings> settings = GameSettings::Load(contentDir / GameSettings::kFileName);
    if (!settings.Ok()) {
        std::cerr << "spinshot: " << settings.Error() << "\n";
        return kBadInputExitCode;
    }

    Result<TextTable> texts = TextTable::Load(contentDir / TextTable::kFileName);
    if (!texts.Ok()) {
        std::cerr << "spinshot: " << texts.Error() << "\n";
        return kBadInputExitCode;
    }
    settings.Value().texts = std::move(texts.Value());

    Result<AdSettings> adSettings = AdSettings::Load(contentDir / AdSettings::kFileName);
    if (!adSettings.Ok()) {
        std::cerr << "spinshot: " << adSettings.Error() << "\n";
        return kBadInputExitCode;
    }
    if (commandLine.adFillRate)
        adSettings.Value().fillRate = *commandLine.adFillRate;
    if (commandLine.adDelaySeconds)
        adSettings.Value().loadDelaySeconds = *commandLine.adDelaySeconds;
    settings.Value().ads.network = adSettings.Value();

    std::uint64_t seed = commandLine.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::Seed(seed);
    // The scenes' utilities keep their screenshots beside the store.
    UtilitiesSettings utilities;
    utilities.showFps = commandLine.showFps;
    // Asked before the data folder is touched: a run that cannot show its window leaves nothing
    // there (nor makes the per-user folder). Held until the window has closed.
    std::unique_ptr<SdlDisplay> display;
    if (!commandLine.headless) {
        Result<std::unique_ptr<SdlDisplay>> connected = SdlDisplay::Connect();
        if (!connected.Ok()) {
            std::cerr << "spinshot: " << connected.Error() << "\n";
            return 1;
        }
        display = std::move(connected.Value());
    }
    std::optional<DataDirectoryLock> folderLock;
    std::unique_ptr<PreferenceStore> store =
        OpenStore(commandLine.dataDir, utilities.dataDirectory, folderLock);
    if (!store)
        return 1;
    // The hook of the store's kill harness (tests/reliability); a player's run never sets it.
    if (std::optional<int> report = CommitReportingStore::DescriptorFromEnvironment())
        store = std::make_unique<CommitReportingStore>(std::move(store), *report);
    PlayerPrefs::SetStore(store.get());

    // Headless runs, and windowed ones with --fixed-step, step a fixed clock and keep the ad
    // network on it: such a run repeats exactly. A fixed-step window runs at whatever pace the
    // machine gives, so its sounds would not keep time with the picture: it plays none.
    bool fixedClock = commandLine.headless || commandLine.fixedStep;
    FixedStepClock fixedStepClock(kFixedFrameSeconds);
    SteadyClock realClock;
    Clock& clock = fixedClock ? static_cast<Clock&>(fixedStepClock) : realClock;
    int exitCode = 0;
    GameAudio audio(fixedClock);
    {
        World world(clock);
        world.SetService<UtilitiesSettings>(&utilities);
        std::unique_ptr<WindowedRun> window;
        if (!commandLine.headless) {
            Result<std::unique_ptr<WindowedRun>> opened =
                WindowedRun::Open(commandLine, world, FontQueriesOf(settings.Value()));
            if (!opened.Ok()) {
                std::cerr << "spinshot: " << opened.Error() << "\n";
                PlayerPrefs::SetStore(nullptr);
                return 1;
            }
            window = std::move(opened.Value());
        }
        // Headless runs open nothing: their device and screen capture only record what the
        // game asks.
        std::optional<RecordingDevice> recordingDevice;
        std::optional<RecordingScreenCapture> recordingCapture;
        if (!window) {
            recordingDevice.emplace(world,
                                    commandLine.language.empty() ? "en" : commandLine.language);
            recordingCapture.emplace(world);
        }
        // The real calendar in headless runs too: the daily gift follows the player's days.
        SystemCalendar calendar(world);
        PhysicsSystem physics(world);
        PointerInput pointers(world);
        KeyboardInput keys(world);
        GamepadInput pads(world);
        // A fixed-step run repeats exactly, so the window's focus, which the window system
        // gives at a moment of its own, does not pause it.
        std::optional<AppActivity> activity;
        if (!commandLine.fixedStep)
            activity.emplace(world);
        if (window)
            pointers.SetScreenSize(window->ScreenSize());
        EventSystem events(world, pointers);
        SimulatedAdNetwork adNetwork(
            adSettings.Value(), fixedClock ? AdTiming::FrameClock : AdTiming::WorkerThread, seed);
        adNetwork.SetScreenSize(pointers.ScreenSize());
        MobileAds ads(world, adNetwork);
        AdOverlayScreen adOverlay(world, pointers, adNetwork, adSettings.Value());
        FocusNavigator focus(world, events, pointers, settings.Value().focusRing);
        std::optional<LocalAnalyticsRecorder> analyticsFile;
        std::optional<MemoryAnalytics> analyticsInMemory;
        if (std::optional<std::filesystem::path> folder =
                AnalyticsFolder(commandLine, utilities.dataDirectory))
            analyticsFile.emplace(world, *folder, SPINSHOT_VERSION);
        else
            analyticsInMemory.emplace(world);
        world.AddFrameHook(FramePhase::FrameEnd, [&store] { store->Commit(); });

        std::optional<AutoPlayer> bot;
        std::optional<MonkeyPlayer> monkey;
        std::optional<RuleWatcher> rules;
        std::optional<RunStats> stats;
        if (commandLine.autoplay) {
            AutoPlayerSettings botSettings;
            botSettings.projectileSpeed = settings.Value().shot.speedUnitsPerSecond;
            botSettings.tapPoint = pointers.ScreenSize() * glm::vec2(0.5f, 0.6f);
            botSettings.shop = commandLine.shop;
            botSettings.records = commandLine.records;
            botSettings.patterns = commandLine.patterns;
            botSettings.missesPerLevel = commandLine.botMisses;
            if (commandLine.monkey)
                monkey.emplace(world, pointers, botSettings, seed);
            else
                bot.emplace(world, pointers, botSettings);
            rules.emplace(world);
        }
        if (commandLine.autoplay || commandLine.stats)
            stats.emplace(world);
        std::optional<ScreenshotPlan> captures;
        if (window && !commandLine.captures.empty())
            captures.emplace(world, commandLine.captures, bot ? &*bot : nullptr);
        bool captureFailed = false;

        audio.Start(world);
        GameScene::Register(world, settings.Value());
        MenuScene::Register(world, settings.Value());
        world.LoadSceneNow(MenuScene::kSceneName);

        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        for (long long frame = 0; commandLine.frames == 0 || frame < commandLine.frames; ++frame) {
            world.RunFrame();
            if (rules && rules->Breach()) {
                std::cerr << "spinshot: " << rules->Breach()->Line() << "\n";
                exitCode = kRuleBrokenExitCode;
                break;
            }
            if (captures) {
                Result<bool> written = captures->AfterFrame();
                if (!written.Ok()) {
                    std::cerr << "spinshot: " << written.Error() << "\n";
                    captureFailed = true;
                    exitCode = 1;
                    break;
                }
                if (captures->Done())
                    break;
            }
            if (world.QuitRequested() || interrupted)
                break;
            // The bot plays on through the level-complete panel's "next level" button.
            if (commandLine.autoplay && stats && stats->LevelCompleteShown() &&
                commandLine.levels > 0 &&
                static_cast<int>(stats->Completed().size()) >= commandLine.levels)
                break;
            if (window && !commandLine.fixedStep)
                window->PaceFrame();
        }
        if (exitCode == 0 && commandLine.autoplay && commandLine.levels > 0 && stats &&
            static_cast<int>(stats->Completed().size()) < commandLine.levels) {
            std::cerr << "spinshot: the frame budget ended after " << stats->Completed().size()
                      << " of " << commandLine.levels << " levels\n";
            exitCode = 1;
        }
        // After a picture that could not be written, the ones after it are not news.
        if (captures && !captureFailed) {
            for (const std::string& line : captures->Missed()) {
                std::cerr << "spinshot: " << line << "\n";
                exitCode = 1;
            }
        }
        if (window && !commandLine.screenshot.empty()) {
            Result<bool> written = window->WriteScreenshot(commandLine.screenshot);
            if (!written.Ok()) {
                std::cerr << "spinshot: " << written.Error() << "\n";
                exitCode = 1;
            }
        }
        if (commandLine.stats && stats)
            for (const std::string& line : stats->Lines())
                std::cout << line << "\n";
    }
    store->Commit();
    PlayerPrefs::SetStore(nullptr);
    return exitCode;
}

}  // namespace spinshot
