// The ad-fault harness: the real game scene, played by the bot, over an ad network that
// misbehaves by table (duplicated, late, early, missing and stray notifications, failed loads,
// callbacks after a reload or during shutdown), with the notifications coming from worker threads.
// Besides the bot's second chances, the harness presses the coins button between shots. Each case
// checks that coins are 50 a distinct reward heard before its video's close or within the grace
// after it, that no ad is shown over another, and that the game never stays paused: every show
// ends, input comes back, every offer is answered and the bot completes levels. Meant for
// ThreadSanitizer builds as well.
#include "tests/reliability/AdFaultNetwork.h"

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/shop/MoneyController.h"
#include "game/ui/UIController.h"
#include "tests/reliability/ProofSize.h"
#include "tools/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace spinshot {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kCoinsPerReward = 50;
// Frames after a show opened by which its ad is off the screen, input is back and an offer
// show has been answered (a continue, the offer again, or a restart).
constexpr int kAnswerFrames = 120;
// Frames the game may go without a shot of the bot or a scene load.
constexpr int kStallFrames = 60 * 30;
// Frames between two presses of the coins button.
constexpr int kCoinPressFrames = 32;
// The harness's finger, apart from the bot's.
constexpr int kHarnessPointer = 1;
// Frames each case plays in the quick size, shared among its runs, and the least a run plays:
// enough for the bot to complete a level between the harness's presses.
constexpr long long kFramesPerCase = 3000;
constexpr long long kFramesPerRun = 1500;

struct FaultCase
{
    const char* name;
    AdFault fault;
    double share;    // of the shows (or failed loads) the fault bends
    float fillRate;  // of the wrapped network
    int runs;        // games started and shut down, one after the other
};

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

AdSettings QuickAds(float fillRate)
{
    AdSettings settings;
    settings.loadDelaySeconds = 0.0f;
    settings.fillRate = fillRate;
    settings.videoLengthSeconds = 0.001f;
    settings.interstitialCloseDelaySeconds = 0.001f;
    return settings;
}

// One run of the game, made as the start-up makes it: the world, input, the ad network (here
// wrapped by the faults) and the ads service, the overlay and the bot. The networks outlive the
// world, so that a flood goes on while the world is torn down.
struct GameRun
{
    GameRun(const FaultCase& c, const GameSettings& settings, std::uint64_t seed)
        : inner(QuickAds(c.fillRate), AdTiming::WorkerThread, seed),
          network(inner, c.fault, c.share, seed + 1)
    {
        ads.emplace(world, network);
        overlay.emplace(world, pointers, inner, QuickAds(c.fillRate));
        AutoPlayerSettings botSettings;
        botSettings.projectileSpeed = settings.shot.speedUnitsPerSecond;
        botSettings.tapPoint = pointers.ScreenSize() * glm::vec2(0.5f, 0.6f);
        botSettings.missesPerLevel = 5;
        bot.emplace(world, pointers, botSettings);
        GameScene::Register(world, settings);
        world.LoadSceneNow(GameScene::kSceneName);
    }

    ~GameRun()
    {
        overlay.reset();
        ads.reset();
    }

    SimulatedAdNetwork inner;
    AdFaultNetwork network;
    ManualClock clock;
    World world{clock};
    PhysicsSystem physics{world};
    PointerInput pointers{world};
    EventSystem events{world, pointers};
    RecordingDevice device{world};
    std::optional<MobileAds> ads;
    std::optional<AdOverlayScreen> overlay;
    std::optional<AutoPlayer> bot;
};

// A show the harness saw open, with what it must see by kAnswerFrames later.
struct OpenedShow
{
    std::size_t index = 0;
    long long frame = 0;
    bool coins = false;  // opened by the harness's press of the coins button
    int continuesBefore = 0;
    int loadsBefore = 0;
};

class AdFaultTest : public testing::TestWithParam<FaultCase>
{
protected:
    void SetUp() override
    {
        PlayerPrefs::SetStore(&store);
        Random::Seed(11);
        Result<GameSettings> loaded =
            GameSettings::Load(std::string(SPINSHOT_CONTENT_DIR) + "/" + GameSettings::kFileName);
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        settings.emplace(loaded.Value());
        // No coins on the road: every coin of the balance comes from a video.
        settings->coins.perPiece = 0;
        settings->coins.bonusCount = 0;
    }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    // One frame as the harness plays it: its own presses, the frame, then a wait for the
    // network's threads, so that a video's real-time end comes within a frame or two whatever
    // the machine's speed.
    void Frame(GameRun& run)
    {
        releasedCoins = false;
        if (coinsPressed) {
            run.pointers.Release(kHarnessPointer, coinsPoint);
            coinsPressed = false;
            releasedCoins = true;
        } else if (restartPressed) {
            run.pointers.Release(kHarnessPointer, restartPoint);
            restartPressed = false;
        } else if (panelClosePressed) {
            run.pointers.Release(kHarnessPointer, panelClosePoint);
            panelClosePressed = false;
        } else {
            PressButtons(run);
        }
        run.clock.Advance(kFrameSeconds);
        run.world.RunFrame();
        run.network.WaitUntilDelivered();
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (run.inner.Overlay() && run.inner.Overlay()->countdownSeconds > 0.0f &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        ++frame;
    }

    void PressButtons(GameRun& run)
    {
        UIController* ui = run.world.FindObjectOfType<UIController>();
        SecondChance* offer = run.world.FindObjectOfType<SecondChance>();
        if (ui == nullptr || offer == nullptr || run.network.CoversScreen())
            return;
        // A player whose second chance never hears of its closed video restarts the level; a
        // held coins video waits for the next scene load, or for the end of the run.
        bool heldOffer = run.network.HoldsClosedShow() &&
                         std::any_of(opened.begin(), opened.end(),
                                     [this](const OpenedShow& show) { return !show.coins; });
        if (heldOffer || (!harnessPresses && run.network.HoldsClosedShow())) {
            // On the level-complete panel the bot's press of the next level loads the scene,
            // once the held video's panel, which never heard of its end, is closed as a player
            // would close it.
            if (ui->IsLevelComplete())
                return PressVideoPanelClose(run);
            if (Button* restart = ui->restartButton.Get()) {
                restartPoint = Centre(*restart);
                run.pointers.Press(kHarnessPointer, restartPoint);
                restartPressed = true;
                reloadBeforeRelease = run.world.SceneLoadCount();
            }
            return;
        }
        if (!harnessPresses || run.network.HoldsClosedShow() || offer->IsOffering() ||
            frame - lastCoinsPress < kCoinPressFrames)
            return;
        Button* coins = ui->rewardButton.Get();
        if (coins == nullptr || !coins->IsInteractable() || !AdsManager::IsRewardedReady())
            return;
        coinsPoint = Centre(*coins);
        run.pointers.Press(kHarnessPointer, coinsPoint);
        coinsPressed = true;
        lastCoinsPress = frame;
    }

    void PressVideoPanelClose(GameRun& run)
    {
        AdsManager* manager = run.world.FindObjectOfType<AdsManager>();
        Animator* panel = manager != nullptr ? manager->videoPanel.Get() : nullptr;
        if (panel == nullptr || !panel->GetGameObject().ActiveInHierarchy())
            return;
        Transform* close = panel->GetTransform().Find(AdPanels::kCloseButtonName);
        Button* button = close != nullptr ? close->GetGameObject().GetComponent<Button>() : nullptr;
        if (button == nullptr || !button->IsInteractable())
            return;
        panelClosePoint = Centre(*button);
        run.pointers.Press(kHarnessPointer, panelClosePoint);
        panelClosePressed = true;
    }

    static glm::vec2 Centre(Button& button)
    {
        return button.GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
    }

    // Plays one run for `frames` frames, checking every show as it goes.
    void Play(GameRun& run, long long frames, bool endInsideAShow);
    void CheckShowsDue(GameRun& run, const std::vector<AdShowRecord>& now);

    MemoryPreferenceStore store;
    std::optional<GameSettings> settings;
    long long frame = 0;
    long long lastCoinsPress = -kCoinPressFrames;
    long long lastProgress = 0;
    bool coinsPressed = false;
    bool releasedCoins = false;
    glm::vec2 coinsPoint{0.0f};
    bool restartPressed = false;
    bool panelClosePressed = false;
    glm::vec2 panelClosePoint{0.0f};
    glm::vec2 restartPoint{0.0f};
    int reloadBeforeRelease = 0;
    int continues = 0;
    int continuesInRun = 0;
    std::vector<OpenedShow> opened;   // of this run, not yet checked
    std::vector<bool> coinShow;       // by show index of this run
    std::vector<AdShowRecord> shows;  // every run's, in order
    int levelsCompleted = 0;
    bool harnessPresses = true;
    std::vector<AdShowRecord> runShows;  // read once the run has settled
    int runMoney = 0;
    int overlapping = 0;
    int strays = 0;
    int emptyFailures = 0;
    int failures = 0;
};

void AdFaultTest::Play(GameRun& run, long long frames, bool endInsideAShow)
{
    int attachedLoads = -1;
    int taps = run.bot->Taps();
    bool completeSeen = false;
    bool awaitingReload = false;
    for (long long i = 0;; ++i) {
        bool settling = i >= frames;
        if (settling && endInsideAShow && run.network.CoversScreen())
            return;
        ASSERT_LT(i, frames + kStallFrames) << "no show came to an end of the run";
        std::size_t before = run.network.Shows().size();
        if (settling && !endInsideAShow) {
            // The harness presses nothing more; once no show is open or held, the figures are
            // read.
            std::vector<AdShowRecord> now = run.network.Shows();
            bool open = std::any_of(now.begin(), now.end(),
                                    [](const AdShowRecord& show) { return !show.closed; });
            if (!open && !coinsPressed && !restartPressed && !panelClosePressed &&
                !awaitingReload) {
                run.clock.Advance(kFrameSeconds);
                run.world.RunFrame();
                runShows = std::move(now);
                runMoney = MoneyController::Instance().GetMoney();
                return;
            }
        }
        harnessPresses = !settling || coinsPressed || restartPressed || panelClosePressed;
        Frame(run);
        if (restartPressed)
            awaitingReload = true;
        if (run.world.SceneLoadCount() != attachedLoads && run.network.HoldsClosedShow())
            awaitingReload = true;
        if (awaitingReload && run.world.SceneLoadCount() != reloadBeforeRelease) {
            // The scene that asked for the video is gone: now its late notifications come.
            run.network.ReleaseHeld();
            awaitingReload = false;
        }
        if (run.world.SceneLoadCount() != attachedLoads) {
            attachedLoads = run.world.SceneLoadCount();
            completeSeen = false;
            lastProgress = frame;
            SecondChance::Instance().Continued.AddListener([this] { ++continues; });
        }
        if (run.bot->Taps() != taps) {
            taps = run.bot->Taps();
            lastProgress = frame;
        }
        UIController* ui = run.world.FindObjectOfType<UIController>();
        if (ui != nullptr && ui->IsLevelComplete() && !completeSeen) {
            completeSeen = true;
            ++levelsCompleted;
        }
        std::vector<AdShowRecord> now = run.network.Shows();
        for (std::size_t index = before; index < now.size(); ++index) {
            bool coins = releasedCoins && now[index].format == AdFormat::RewardedVideo;
            opened.push_back({index, frame, coins, continues, run.world.SceneLoadCount()});
            if (coinShow.size() <= index)
                coinShow.resize(index + 1, false);
            coinShow[index] = coins;
        }
        CheckShowsDue(run, now);
        if (HasFatalFailure())
            return;
        ASSERT_LT(frame - lastProgress, kStallFrames)
            << "the bot has fired nothing and no scene has loaded for " << kStallFrames
            << " frames";
    }
}

void AdFaultTest::CheckShowsDue(GameRun& run, const std::vector<AdShowRecord>& now)
{
    bool newest = true;
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        const OpenedShow& show = *it;
        bool due = frame - show.frame >= kAnswerFrames;
        if (due) {
            const AdShowRecord& record = now[show.index];
            // A coins video whose close is held waits for the next scene load; it blocks
            // nothing meanwhile.
            bool waitsForReload = show.coins && run.network.HoldsClosedShow();
            ASSERT_TRUE(record.closed || waitsForReload)
                << "show " << show.index << " has not closed (coins " << show.coins << ", video "
                << (record.format == AdFormat::RewardedVideo) << ", opened at frame " << show.frame
                << ", now " << frame << ", covered " << run.network.CoversScreen() << ")";
            if (newest) {
                EXPECT_FALSE(run.network.CoversScreen()) << "show " << show.index;
                EXPECT_FALSE(run.events.HeldInputForAd())
                    << "input is held " << kAnswerFrames << " frames after show " << show.index;
            }
            bool offerShow = record.format == AdFormat::RewardedVideo && !show.coins;
            if (offerShow) {
                SecondChance* offer = run.world.FindObjectOfType<SecondChance>();
                // Offered again and taken again: the later video may be waiting for its answer.
                bool shownAgain = false;
                for (std::size_t later = show.index + 1; later < now.size(); ++later)
                    shownAgain = shownAgain || (now[later].format == AdFormat::RewardedVideo &&
                                                !(later < coinShow.size() && coinShow[later]));
                bool answered = continues > show.continuesBefore ||
                                run.world.SceneLoadCount() != show.loadsBefore ||
                                (offer != nullptr && offer->IsOffering()) || shownAgain;
                ASSERT_TRUE(answered) << "the offer of show " << show.index
                                      << " was neither continued, offered again nor restarted";
            }
        }
        newest = false;
    }
    std::erase_if(opened,
                  [&](const OpenedShow& show) { return frame - show.frame >= kAnswerFrames; });
}

TEST_P(AdFaultTest, CoinsMatchTheRewardsAndTheGameNeverStaysPaused)
{
    const FaultCase& c = GetParam();
    int scale = FullProof() ? 10 : 1;
    int runs = c.runs * scale;
    long long framesPerRun = std::max(kFramesPerCase / c.runs, kFramesPerRun);
    int rewardsExpected = 0;
    int lateRewardsExpected = 0;
    int coinsExpected = 0;
    int coinsPaid = 0;
    int continuesExpected = 0;
    int continuesSeen = 0;
    int coinShows = 0;
    int offerShows = 0;
    int totalShows = 0;
    for (int r = 0; r < runs; ++r) {
        auto run = std::make_unique<GameRun>(c, *settings, 100 + static_cast<std::uint64_t>(r));
        opened.clear();
        coinShow.clear();
        continues = 0;
        lastProgress = frame;
        coinsPressed = restartPressed = panelClosePressed = false;
        Frame(*run);
        int startMoney = MoneyController::Instance().GetMoney();
        ASSERT_NO_FATAL_FAILURE(Play(*run, framesPerRun, false));
        coinsPaid += runMoney - startMoney;
        continuesSeen += continues;
        for (std::size_t i = 0; i < runShows.size(); ++i) {
            const AdShowRecord& show = runShows[i];
            ++totalShows;
            if (show.format != AdFormat::RewardedVideo)
                continue;
            // A reward heard after the close pays while the closed video waits for it; it may
            // reach the game a frame after its close did.
            bool lateInGrace =
                !show.rewardedBeforeClose && show.rewardedAfterClose &&
                show.rewardAfterCloseSeconds + kFrameSeconds < AdsManager::kLateRewardGraceSeconds;
            bool pays = (show.rewardedBeforeClose || lateInGrace) && !show.releasedByHarness;
            rewardsExpected += pays ? 1 : 0;
            lateRewardsExpected += pays && lateInGrace ? 1 : 0;
            if (i < coinShow.size() && coinShow[i]) {
                ++coinShows;
                coinsExpected += pays ? kCoinsPerReward : 0;
            } else {
                ++offerShows;
                continuesExpected += pays ? 1 : 0;
            }
        }
        if (c.fault == AdFault::Shutdown) {
            // Into one more show, then down with the game while the network floods.
            ASSERT_NO_FATAL_FAILURE(Play(*run, 0, true));
            run->network.Flood();
            run->network.WaitUntilDelivered();
            run->ads.reset();
            run->network.WaitUntilDelivered();
        }
        overlapping += run->network.OverlappingShows();
        strays += run->network.StrayPosts();
        emptyFailures += run->network.EmptyFailureMessages();
        failures += run->network.FailureMessages();
        run.reset();
    }
    std::printf("[ %s ] %d shows (%d coins, %d offers), %d rewards due (%d after the close), "
                "%d levels, %d continues, %d coins\n",
                c.name, totalShows, coinShows, offerShows, rewardsExpected, lateRewardsExpected,
                levelsCompleted, continuesSeen, coinsPaid);

    EXPECT_EQ(overlapping, 0) << "an ad was shown while another covered the screen";
    EXPECT_EQ(coinsPaid, coinsExpected);
    EXPECT_EQ(continuesSeen, continuesExpected);
    EXPECT_GT(coinShows, 0);
    EXPECT_GT(offerShows, 0);
    EXPECT_GT(levelsCompleted, 0) << "the bot completed no level";
    if (c.fault == AdFault::RewardAfterClose) {
        EXPECT_GT(lateRewardsExpected, 0) << "no reward came after its close";
    }
    if (c.fault == AdFault::LoadFailures) {
        EXPECT_GT(emptyFailures, 0);
        EXPECT_GT(failures, 0);
    }
    if (c.fault == AdFault::AfterDestroy || c.fault == AdFault::Shutdown ||
        c.fault == AdFault::LoadedTwice) {
        EXPECT_GT(strays, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdFaultTest,
    testing::Values(FaultCase{"WellBehaved", AdFault::None, 1.0, 1.0f, 1},
                    FaultCase{"DuplicateReward", AdFault::DuplicateReward, 1.0, 1.0f, 1},
                    FaultCase{"RewardAfterClose", AdFault::RewardAfterClose, 0.5, 1.0f, 1},
                    FaultCase{"RewardBeforeOpening", AdFault::RewardBeforeOpening, 1.0, 1.0f, 1},
                    FaultCase{"CloseWithoutReward", AdFault::CloseWithoutReward, 0.5, 1.0f, 1},
                    FaultCase{"LoadFailures", AdFault::LoadFailures, 0.5, 0.8f, 1},
                    FaultCase{"LoadedTwice", AdFault::LoadedTwice, 1.0, 1.0f, 1},
                    FaultCase{"AfterDestroy", AdFault::AfterDestroy, 1.0, 1.0f, 1},
                    FaultCase{"HeldOverReload", AdFault::HeldOverReload, 0.5, 1.0f, 1},
                    FaultCase{"Shutdown", AdFault::Shutdown, 1.0, 1.0f, 3}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace spinshot
