// The cues of the level run: "tierCleared" at each tier's target hit and no sooner, then at a
// stage's last tier "stageComplete", and at the level's last stage "levelComplete" after it;
// "fail" when a round is lost.
#include "engine/audio/SilentAudioSystem.h"
#include "game/core/SoundNames.h"
#include "tests/game/gameflow/GameflowScene.h"

#include <string>
#include <vector>

namespace spinshot::testing_gameflow {
namespace {

class GameControllerSoundsTest : public GameflowScene
{
protected:
    GameControllerSoundsTest() { world.SetService<AudioSystem>(&audio); }
    ~GameControllerSoundsTest() override { world.SetService<AudioSystem>(nullptr); }

    SilentAudioSystem audio;
};

class LevelSoundsTest : public GameControllerSoundsTest, public testing::WithParamInterface<int>
{};

TEST_P(LevelSoundsTest, EachTierStageAndTheLevelSoundAsTheyComplete)
{
    BuildGame(GetParam());
    Step();
    std::vector<std::string> expected;
    for (int stage = 1; stage <= controller->StageCount(); ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        if (stage > 1) {
            ASSERT_TRUE(DriveUntilStanding());
        }
        const int tiers = controller->RemainingTiers();
        ASSERT_GT(tiers, 0);
        for (int tier = 1; tier <= tiers; ++tier) {
            for (int hit = 1; hit < controller->TierHitTarget(); ++hit)
                Hit();
            ASSERT_EQ(audio.EffectNames(), expected) << "no cue before the tier's target hit";
            Hit();
            expected.push_back(SoundNames::kTierCleared);
        }
        expected.push_back(SoundNames::kStageComplete);
        if (stage == controller->StageCount())
            expected.push_back(SoundNames::kLevelComplete);
        ASSERT_EQ(audio.EffectNames(), expected);
    }
    EXPECT_TRUE(interface->IsLevelComplete());
}

// Levels of one, two and three stages.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSoundsTest, testing::Values(1, 5, 10));

TEST_F(GameControllerSoundsTest, ALostRoundFailsOnce)
{
    BuildGame(1);
    Step();
    Hit();
    controller->LoseRound();
    EXPECT_EQ(audio.EffectNames(), std::vector<std::string>{SoundNames::kFail});
}

}  // namespace
}  // namespace spinshot::testing_gameflow
