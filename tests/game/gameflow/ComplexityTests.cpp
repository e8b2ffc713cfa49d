// The difficulty schedule as the stage set-up receives it: one table of levels and stages
// against stage count, tiers, hit range, turning directions, walls shown and pre-painting.
#include "game/gameflow/Complexity.h"

#include "game/tower/SpeedRange.h"
#include "tests/game/gameflow/GameflowScene.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace spinshot::testing_gameflow {
namespace {

struct ScheduleRow
{
    int level;
    int stage;
    int stages;  // of the whole level
    int tiers;
    int minHits;
    int maxHits;
    bool towerRandom;
    std::array<bool, 3> wallsShown;
    std::array<bool, 3> wallsRandom;
    bool prePaint;
};

std::ostream& operator<<(std::ostream& out, const ScheduleRow& row)
{
    return out << "level " << row.level << " stage " << row.stage;
}

class ComplexityTest : public GameflowScene
{};

class ComplexityScheduleTest : public ComplexityTest,
                               public testing::WithParamInterface<ScheduleRow>
{};

constexpr int kStagePoint = 2;  // the second piece: its tower is fresh when the row is set up
constexpr int kHitSamples = 200;

TEST_P(ComplexityScheduleTest, SetsUpTheStageTheTableGives)
{
    const ScheduleRow& row = GetParam();
    BuildGame(row.level);
    Step();
    EXPECT_EQ(controller->StageCount(), row.stages);

    Complexity::Instance().ConfigureStage(kStagePoint, row.level, row.stage);

    ASSERT_EQ(controller->Tower(), &TowerOfPiece(kStagePoint));
    EXPECT_EQ(controller->RemainingTiers(), row.tiers);
    EXPECT_EQ(controller->Tower()->GetTransform().ChildCount(), row.tiers + 1);
    const RotateTower& towerTurning =
        *controller->Tower()->GetGameObject().GetComponent<RotateTower>();
    EXPECT_EQ(towerTurning.randomDirection, row.towerRandom);
    EXPECT_GE(towerTurning.SpeedFactor(), 0.2f);
    EXPECT_LE(towerTurning.SpeedFactor(), 1.4f);

    std::array<CreateTower*, 3> walls{controller->Wall1(), controller->Wall2(),
                                      controller->Wall3()};
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(walls[k], nullptr);
        EXPECT_EQ(walls[k]->GetGameObject().name, "Wall" + std::to_string(k + 1));
        EXPECT_EQ(walls[k]->GetGameObject().ActiveSelf(), row.wallsShown[k]) << "Wall" << k + 1;
        const RotateTower& turning = *walls[k]->GetGameObject().GetComponent<RotateTower>();
        EXPECT_EQ(turning.randomDirection, row.wallsRandom[k]) << "Wall" << k + 1;
        EXPECT_GE(turning.SpeedFactor(), 0.8f);
        EXPECT_LE(turning.SpeedFactor(), 2.0f);
    }

    for (int tier = 0; tier < row.tiers; ++tier) {
        const MaterialRef& paint = Segment(tier, 0).PaintMaterial();
        EXPECT_EQ(paint, row.prePaint ? segmentPaint : nullptr) << "tier " << tier;
    }

    // Across many draws the target covers exactly the range, ends included.
    int fewest = controller->TierHitTarget();
    int most = fewest;
    for (int seed = 1; seed < kHitSamples; ++seed) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        Complexity::Instance().ConfigureStage(kStagePoint, row.level, row.stage);
        fewest = std::min(fewest, controller->TierHitTarget());
        most = std::max(most, controller->TierHitTarget());
        Step();  // starts the spawned tiers, so the start queue stays short
    }
    EXPECT_EQ(fewest, row.minHits);
    EXPECT_EQ(most, row.maxHits);
}

constexpr std::array<bool, 3> kNone{false, false, false};
constexpr std::array<bool, 3> kFirst{true, false, false};
constexpr std::array<bool, 3> kTwo{true, true, false};
constexpr std::array<bool, 3> kAll{true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Levels, ComplexityScheduleTest,
    testing::Values(
        // level stage | stages tiers hits | tower walls-shown walls-random pre-paint
        ScheduleRow{1, 1, 1, 1, 3, 3, false, kNone, kNone, false},
        ScheduleRow{2, 2, 2, 2, 4, 5, false, kNone, kNone, false},
        ScheduleRow{4, 1, 2, 1, 3, 5, false, kNone, kNone, false},
        ScheduleRow{5, 1, 2, 2, 3, 5, false, kFirst, kNone, false},
        ScheduleRow{8, 2, 2, 3, 4, 7, false, kFirst, kNone, false},
        ScheduleRow{9, 2, 2, 3, 4, 8, true, kFirst, kNone, false},
        ScheduleRow{10, 3, 3, 5, 5, 9, true, kFirst, kNone, false},
        ScheduleRow{11, 1, 3, 3, 3, 7, true, kFirst, kFirst, false},
        ScheduleRow{12, 3, 3, 5, 5, 10, true, kFirst, kFirst, false},
        ScheduleRow{13, 1, 3, 3, 3, 8, true, kFirst, kFirst, false},
        ScheduleRow{13, 2, 3, 4, 4, 9, true, kFirst, kFirst, true},
        ScheduleRow{14, 2, 3, 4, 4, 9, true, kFirst, kFirst, true},
        ScheduleRow{15, 2, 3, 5, 4, 10, true, kTwo, kFirst, true},
        ScheduleRow{20, 4, 4, 8, 6, 12, true, kTwo, kFirst, true},
        ScheduleRow{21, 1, 4, 5, 3, 11, true, kTwo, kTwo, false},
        ScheduleRow{29, 2, 4, 7, 4, 12, true, kTwo, kTwo, true},
        ScheduleRow{30, 2, 5, 8, 4, 12, true, kAll, kTwo, true},
        ScheduleRow{36, 1, 5, 8, 3, 12, true, kAll, kAll, false},
        ScheduleRow{90, 1, 11, 19, 3, 12, true, kAll, kAll, false}));

struct CapsRow
{
    int level;
    int stage;
    DifficultyCaps caps;
    int tiers;
    int minHits;
    int maxHits;
    bool prePaint;  // follows the level whatever the caps
};

std::ostream& operator<<(std::ostream& out, const CapsRow& row)
{
    return out << "level " << row.level << " stage " << row.stage << " caps " << row.caps.maxTiers
               << "/" << row.caps.maxHitsPerTier;
}

class ComplexityCapsTest : public ComplexityTest, public testing::WithParamInterface<CapsRow>
{};

TEST_P(ComplexityCapsTest, CapsBoundTiersAndHitsOnly)
{
    const CapsRow& row = GetParam();
    BuildGame(row.level);
    Step();
    Complexity& schedule = Complexity::Instance();
    schedule.caps = row.caps;

    schedule.ConfigureStage(kStagePoint, row.level, row.stage);
    EXPECT_EQ(controller->RemainingTiers(), row.tiers);
    EXPECT_EQ(controller->Tower()->GetTransform().ChildCount(), row.tiers + 1);
    EXPECT_EQ(Segment(0, 0).PaintMaterial(), row.prePaint ? segmentPaint : nullptr);
    EXPECT_TRUE(controller->Wall3()->GetGameObject().ActiveSelf());

    int fewest = controller->TierHitTarget();
    int most = fewest;
    for (int seed = 1; seed < kHitSamples; ++seed) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        schedule.ConfigureStage(kStagePoint, row.level, row.stage);
        fewest = std::min(fewest, controller->TierHitTarget());
        most = std::max(most, controller->TierHitTarget());
        Step();
    }
    EXPECT_EQ(fewest, row.minHits);
    EXPECT_EQ(most, row.maxHits);
}

DifficultyCaps Caps(int maxTiers, int maxHitsPerTier)
{
    DifficultyCaps caps;
    caps.maxTiers = maxTiers;
    caps.maxHitsPerTier = maxHitsPerTier;
    return caps;
}

INSTANTIATE_TEST_SUITE_P(
    Caps, ComplexityCapsTest,
    testing::Values(
        // level stage caps | tiers hits | pre-paint
        CapsRow{30, 2, Caps(3, 2), 3, 2, 2, true}, CapsRow{30, 2, Caps(3, 5), 3, 4, 5, true},
        CapsRow{36, 1, Caps(100, 12), 8, 3, 12, false},  // caps above the schedule change nothing
        CapsRow{90, 1, Caps(1, 3), 1, 3, 3, false}));

TEST_F(ComplexityTest, LevelOneDrawsNoRandomNumberForItsStage)
{
    BuildGame(1);
    Step();
    const SpeedRange towerSpeed(0.2f, 1.4f);
    const std::array<SpeedRange, 3> wallSpeeds{SpeedRange(0.8f, 2.0f), SpeedRange(0.8f, 2.0f),
                                               SpeedRange(0.8f, 2.0f)};
    // The draws of the stage set-up itself (tier yaws, core mesh, speed factors), for one tier.
    auto nextDrawAfterSetupOnly = [&] {
        Random::Seed(77);
        controller->SetupStage(kStagePoint, 1, 3, false, kNone, towerSpeed, wallSpeeds, false);
        return Random::Range(0, 1 << 30);
    };
    auto nextDrawAfterSchedule = [&](int level) {
        Random::Seed(77);
        Complexity::Instance().ConfigureStage(kStagePoint, level, 1);
        return Random::Range(0, 1 << 30);
    };

    EXPECT_EQ(nextDrawAfterSchedule(1), nextDrawAfterSetupOnly());
    // Level 2 has one tier too but draws its hit target, which shifts every later draw.
    EXPECT_NE(nextDrawAfterSchedule(2), nextDrawAfterSetupOnly());
}

}  // namespace
}  // namespace spinshot::testing_gameflow
