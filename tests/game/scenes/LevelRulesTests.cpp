// The rules of a level under a careless finger, in the real game scene through the real pointer
// queue: double taps around the last hit of a tier, a stage and a level, and presses held
// across the second-chance offer, a continue and the level's end. Every frame checks that no
// tier count goes below 0, the level completes at most once and saves one more, no offer opens
// once the level is complete and no hit counts between stages.
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/Random.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundNames.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/RotateTower.h"
#include "game/tower/SigmentController.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace spinshot {
namespace {

constexpr glm::vec2 kTapPoint{540.0f, 1200.0f};  // the free screen below the tower
constexpr int kFramesToSettle = 60 * 5;
constexpr float kRayLength = 30.0f;
constexpr float kVideoSeconds = 1.0f;

AdSettings QuickAds()
{
    AdSettings settings;
    settings.loadDelaySeconds = 0.1f;
    settings.fillRate = 1.0f;
    settings.videoLengthSeconds = kVideoSeconds;
    return settings;
}

class LevelRulesTest : public WorldFixture
{
protected:
    LevelRulesTest() { world.SetService<AudioSystem>(&audio); }
    ~LevelRulesTest() override { world.SetService<AudioSystem>(nullptr); }

    void Load(int level)
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
        startLevel = level;
        Random::Seed(77u + static_cast<std::uint64_t>(level));
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        loads = world.SceneLoadCount();
        ASSERT_NO_FATAL_FAILURE(StepUntil([] { return ReadyToShoot(); }));
    }

    static GameController& Controller() { return GameController::Instance(); }
    static int SavedLevel() { return SaveManager::LoadInt("Level", 0); }
    int Shots() const
    {
        std::vector<std::string> cues = audio.EffectNames();
        return static_cast<int>(std::count(cues.begin(), cues.end(), SoundNames::kShot));
    }

    static bool ReadyToShoot()
    {
        CreateTower* tower = Controller().Tower();
        return MovePlayer::Instance().moveState == MoveState::Standing &&
               Controller().MovingTowerCount() == 0 && tower != nullptr && !tower->IsLowering();
    }

    // One frame, then the rules every frame must keep.
    void StepChecked()
    {
        Step();
        ASSERT_EQ(world.SceneLoadCount(), loads) << "the scene was loaded again";
        GameController& controller = Controller();
        ASSERT_GE(controller.RemainingTiers(), 0);
        bool complete = UIController::Instance().IsLevelComplete();
        ASSERT_EQ(SavedLevel(), startLevel + (complete ? 1 : 0))
            << "the saved level rises by one with the level's completion, and only then";
        if (complete) {
            ASSERT_FALSE(SecondChance::Instance().IsOffering()) << "an offer over a won level";
        }
        if (controller.BetweenStages()) {
            ASSERT_EQ(controller.TierHits(), 0) << "a hit counted after the stage was complete";
        }
        int completions = 0;
        for (const std::string& cue : audio.EffectNames())
            completions += cue == SoundNames::kLevelComplete ? 1 : 0;
        ASSERT_LE(completions, 1) << "the level completed twice";
    }

    template <typename Condition> void StepUntil(Condition done, int budget = kFramesToSettle)
    {
        for (int frame = 0; frame < budget; ++frame) {
            if (done())
                return;
            ASSERT_NO_FATAL_FAILURE(StepChecked());
        }
        FAIL() << "the awaited moment did not come in " << budget << " frames";
    }

    void StepFor(double seconds)
    {
        int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
        for (int frame = 0; frame < frames; ++frame)
            ASSERT_NO_FATAL_FAILURE(StepChecked());
    }

    void Press() { input.Press(0, kTapPoint); }
    void Release() { input.Release(0, kTapPoint); }
    // A tap: pressed, then released two frames later.
    void Tap()
    {
        Press();
        ASSERT_NO_FATAL_FAILURE(StepChecked());
        ASSERT_NO_FATAL_FAILURE(StepChecked());
        Release();
    }

    // The segment the firing line meets now, or null for a wall or nothing.
    SigmentController* InLine()
    {
        physics.Step();  // the colliders take this frame's poses
        Transform& shooter = ShootingPlayer::Instance().GetTransform();
        glm::vec3 from = ShootingPlayer::Instance().turret->muzzle->GetTransform().Position();
        glm::vec3 forward = shooter.Forward();
        forward.y = 0.0f;
        std::optional<PhysicsRayHit> hit =
            physics.RayCast(from, from + glm::normalize(forward) * kRayLength);
        if (!hit || hit->collider->GetGameObject().CompareTag("Lose"))
            return nullptr;
        return hit->collider->GetGameObject().GetComponent<SigmentController>();
    }

    // Stops the tower and the walls, turned so that the firing line meets a segment; null
    // (and a failure) when no turn does.
    SigmentController* StopWithASegmentInLine()
    {
        std::vector<RotateTower*> turning;
        for (CreateTower* piece : {Controller().Tower(), Controller().Wall1(), Controller().Wall2(),
                                   Controller().Wall3()})
            if (piece != nullptr)
                if (RotateTower* rotate = piece->GetGameObject().GetComponent<RotateTower>()) {
                    rotate->rotating = false;
                    turning.push_back(rotate);
                }
        for (int turn = 0; turn < 72; ++turn) {
            if (SigmentController* segment = InLine())
                return segment;
            for (RotateTower* rotate : turning)
                rotate->GetTransform().Rotate({0.0f, 1.0f, 0.0f},
                                              5.0f * static_cast<float>(turn + 1));
        }
        ADD_FAILURE() << "no turn of the walls leaves a segment in the firing line";
        return nullptr;
    }

    // Loads the level and stops its tower and walls with a segment in the firing line, kept in
    // `aimed`.
    void LoadAimed(int level)
    {
        ASSERT_NO_FATAL_FAILURE(Load(level));
        aimed = StopWithASegmentInLine();
        ASSERT_NE(aimed, nullptr);
    }

    // LoadAimed at level 1, with the aimed segment painted and a video ready for the offer.
    void LoadAimedAtPaint()
    {
        ASSERT_NO_FATAL_FAILURE(LoadAimed(1));
        aimed->Paint(ChangeColor::Instance().segmentMaterial);
        ASSERT_NO_FATAL_FAILURE(StepUntil([] { return AdsManager::IsRewardedReady(); }));
    }

    static bool ShowsPaint(const SigmentController& segment)
    {
        const MeshRenderer* renderer = segment.GetGameObject().GetComponent<MeshRenderer>();
        return ColorDistanceSquared(renderer->ShownColor(),
                                    ChangeColor::Instance().segmentMaterial->GetColor()) <
               Bullet::kSameColorDistanceSquared;
    }

    // Paints and counts hits on the target's tier, never on the target, until one is left.
    void LeaveOneHit(const SigmentController& target)
    {
        Transform& tier = *target.GetTransform().Parent();
        const MaterialRef& paint = ChangeColor::Instance().segmentMaterial;
        for (int k = 0;
             k < tier.ChildCount() && Controller().TierHits() + 1 < Controller().TierHitTarget();
             ++k) {
            SigmentController* segment =
                tier.Child(k).GetGameObject().GetComponent<SigmentController>();
            if (segment == nullptr || segment == &target || ShowsPaint(*segment))
                continue;
            segment->Paint(paint);
            Controller().RegisterPaintedSegment();
        }
        ASSERT_EQ(Controller().TierHits() + 1, Controller().TierHitTarget());
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    SilentAudioSystem audio;
    RecordingDevice device{world};
    SimulatedAdNetwork network{QuickAds(), AdTiming::FrameClock, 5};
    MobileAds ads{world, network};
    AdOverlayScreen screen{world, input, network, QuickAds()};
    int startLevel = 1;
    int loads = 0;
    SigmentController* aimed = nullptr;
};

enum class LastHitOf
{
    Tier,   // level 5: two tiers on the first stage
    Stage,  // level 2: the first of two stages, of one tier
    Level   // level 1: one stage of one tier
};

struct DoubleTapCase
{
    const char* name;
    LastHitOf lastHit;
    double gapSeconds;  // from the first press to the second
    int shots;          // that leave the muzzle
    int hitsAfter;      // counted on the next tier
};

void PrintTo(const DoubleTapCase& c, std::ostream* out)
{
    *out << c.name;
}

class DoubleTapTest : public LevelRulesTest, public testing::WithParamInterface<DoubleTapCase>
{};

// The first shot makes the last hit; the second, in flight at the clear or fired just after it,
// neither fails nor counts.
TEST_P(DoubleTapTest, TheSecondShotNeverFailsAWonTierStageOrLevel)
{
    const DoubleTapCase& c = GetParam();
    int level = c.lastHit == LastHitOf::Tier ? 5 : c.lastHit == LastHitOf::Stage ? 2 : 1;
    ASSERT_NO_FATAL_FAILURE(LoadAimed(level));
    int tiers = Controller().RemainingTiers();
    SigmentController& target = *aimed;
    ASSERT_FALSE(ShowsPaint(target));
    ASSERT_NO_FATAL_FAILURE(LeaveOneHit(target));

    int gapFrames = static_cast<int>(std::lround(c.gapSeconds / kFrameSeconds));
    Press();
    for (int frame = 0; frame < gapFrames; ++frame) {
        if (frame == 1)
            Release();
        ASSERT_NO_FATAL_FAILURE(StepChecked());
    }
    ASSERT_NO_FATAL_FAILURE(Tap());
    ASSERT_NO_FATAL_FAILURE(StepFor(3.0));

    EXPECT_FALSE(SecondChance::Instance().IsOffering()) << "the second shot failed a won tier";
    EXPECT_TRUE(ShowsPaint(target));
    EXPECT_EQ(Shots(), c.shots);
    switch (c.lastHit) {
    case LastHitOf::Tier:
        EXPECT_EQ(Controller().RemainingTiers(), tiers - 1);
        EXPECT_EQ(Controller().TierHits(), c.hitsAfter);
        break;
    case LastHitOf::Stage:
        EXPECT_EQ(Controller().currentStage, 2);
        EXPECT_FALSE(UIController::Instance().IsLevelComplete());
        break;
    case LastHitOf::Level:
        EXPECT_TRUE(UIController::Instance().IsLevelComplete());
        EXPECT_EQ(SavedLevel(), 2);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, DoubleTapTest,
    // Within 150 ms the second shot leaves before the first lands, and is spent at the clear;
    // later, a new tier takes it, while between stages and after the level none leaves.
    testing::Values(DoubleTapCase{"Tier30ms", LastHitOf::Tier, 0.03, 2, 0},
                    DoubleTapCase{"Tier150ms", LastHitOf::Tier, 0.15, 2, 0},
                    DoubleTapCase{"TierAfterTheClear", LastHitOf::Tier, 0.45, 2, 1},
                    DoubleTapCase{"Stage30ms", LastHitOf::Stage, 0.03, 2, 0},
                    DoubleTapCase{"Stage90ms", LastHitOf::Stage, 0.09, 2, 0},
                    DoubleTapCase{"StageAfterTheClear", LastHitOf::Stage, 0.45, 1, 0},
                    DoubleTapCase{"Level30ms", LastHitOf::Level, 0.03, 2, 0},
                    DoubleTapCase{"Level150ms", LastHitOf::Level, 0.15, 2, 0},
                    DoubleTapCase{"LevelAfterTheClear", LastHitOf::Level, 0.45, 1, 0}),
    [](const testing::TestParamInfo<DoubleTapCase>& info) { return info.param.name; });

TEST_F(LevelRulesTest, APressHeldIntoTheOfferFiresNoMoreAndTheCountdownRunsOut)
{
    ASSERT_NO_FATAL_FAILURE(LoadAimedAtPaint());
    int hits = Controller().TierHits();

    Press();
    SecondChance& offer = SecondChance::Instance();
    ASSERT_NO_FATAL_FAILURE(StepUntil([&offer] { return offer.IsOffering(); }, 60));
    // Held while the countdown runs: a shot behind the offer would count or open it again.
    float lastLeft = offer.TimeLeft();
    int frames = 0;
    for (; offer.IsCounting() && frames < 60 * 5; ++frames) {
        Step();
        if (world.SceneLoadCount() != loads)
            break;
        ASSERT_EQ(Shots(), 1) << "a held press fired behind the offer";
        ASSERT_EQ(Controller().TierHits(), hits);
        ASSERT_LE(offer.TimeLeft(), lastLeft) << "the countdown started over";
        lastLeft = offer.TimeLeft();
    }
    EXPECT_EQ(world.SceneLoadCount(), loads + 1) << "the countdown never ran out";
    EXPECT_EQ(SavedLevel(), 1);
}

TEST_F(LevelRulesTest, AfterAContinueAHeldPressFiresOnlyOncePressedAnew)
{
    ASSERT_NO_FATAL_FAILURE(LoadAimedAtPaint());
    SigmentController& target = *aimed;
    int continued = 0;
    SecondChance& offer = SecondChance::Instance();
    offer.Continued.AddListener([&continued] { ++continued; });

    Press();
    ASSERT_NO_FATAL_FAILURE(StepUntil([&offer] { return offer.IsOffering(); }, 60));
    // The finger stays down while the other hand presses Continue and the video plays out.
    offer.WatchForContinue();
    ASSERT_NO_FATAL_FAILURE(StepUntil([this] { return ads.CoversScreen(); }, 60));
    // Watched to its end, then closed by that hand too.
    ASSERT_NO_FATAL_FAILURE(StepFor(kVideoSeconds + 0.5));
    ASSERT_TRUE(network.PressClose());
    ASSERT_NO_FATAL_FAILURE(StepUntil([&continued] { return continued == 1; }, 60));
    ASSERT_NO_FATAL_FAILURE(StepFor(2.5));
    EXPECT_EQ(Shots(), 1) << "the press held through the offer fired again";
    EXPECT_FALSE(offer.IsOffering());

    // Lifted and pressed anew, it fires: the target was repainted fresh for the shot to count.
    Release();
    target.Paint(target.startMaterial);
    ASSERT_NO_FATAL_FAILURE(Tap());
    ASSERT_NO_FATAL_FAILURE(StepFor(1.0));
    EXPECT_EQ(Shots(), 2);
}

TEST_F(LevelRulesTest, APressHeldThroughTheLevelsEndFiresNoMore)
{
    ASSERT_NO_FATAL_FAILURE(LoadAimed(1));
    SigmentController& target = *aimed;
    ASSERT_NO_FATAL_FAILURE(LeaveOneHit(target));

    Press();
    ASSERT_NO_FATAL_FAILURE(
        StepUntil([] { return UIController::Instance().IsLevelComplete(); }, 60));
    // Held on: the panel comes up over the tower, whose painted top still sits in the band.
    ASSERT_NO_FATAL_FAILURE(StepFor(4.0));
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Controller().RemainingTiers(), 0);
    EXPECT_EQ(SavedLevel(), 2);
    Release();
    ASSERT_NO_FATAL_FAILURE(StepChecked());
}

// What a wall or a painted segment would answer, had the shot not been spent: a projectile
// fired before its tier clears lands without effect whatever it meets.
TEST_F(LevelRulesTest, AShotFiredBeforeAnOfferOpensLandsWithoutEffect)
{
    ASSERT_NO_FATAL_FAILURE(LoadAimed(1));
    SigmentController& target = *aimed;
    ASSERT_NO_FATAL_FAILURE(Tap());
    ASSERT_EQ(Shots(), 1);
    // A failed shot elsewhere opens the offer while this one flies.
    Controller().LoseRound();
    ASSERT_TRUE(SecondChance::Instance().IsOffering());
    ASSERT_NO_FATAL_FAILURE(StepFor(1.0));
    EXPECT_FALSE(ShowsPaint(target)) << "the shot in flight painted behind the offer";
    EXPECT_EQ(Controller().TierHits(), 0);
}

}  // namespace
}  // namespace spinshot
