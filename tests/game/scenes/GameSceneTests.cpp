#include "game/scenes/GameScene.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/SigmentController.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>

namespace spinshot {
namespace {

// A level of a few stages needs well under a minute of game time; a hang fails instead.
constexpr int kFrameBudgetPerLevel = 60 * 90;
constexpr float kMaxFacingErrorDegrees = 2.0f;
constexpr float kRayLength = 30.0f;
// Half the tank's length, with a little room: its centre keeps this far outside the walls.
constexpr float kTankClearance = 0.5f;

glm::vec2 Flat(const glm::vec3& v)
{
    return {v.x, v.z};
}

// The real game scene, built from the shipped settings on a world with physics, stepped at
// 1/60 s. Tests play hits as a projectile would: paint, then report.
class GameSceneTest : public WorldFixture
{
protected:
    void Load(int level, std::uint64_t seed)
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
        Random::Seed(seed);
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
    }

    static GameController& Controller() { return GameController::Instance(); }
    static MovePlayer& Mover() { return MovePlayer::Instance(); }
    static Transform& Tank() { return Mover().GetTransform(); }
    static Transform& Muzzle() { return ShootingPlayer::Instance().turret->muzzle->GetTransform(); }

    // Play may go on: the tank stands, nothing counted is moving, the tower is not sinking and
    // the shooter would let a shot leave.
    static bool ReadyToShoot()
    {
        CreateTower* tower = Controller().Tower();
        return Mover().moveState == MoveState::Standing && Controller().MovingTowerCount() == 0 &&
               tower != nullptr && !tower->IsLowering() &&
               !UIController::Instance().IsLevelComplete() &&
               ShootingPlayer::Instance().ShotAllowed();
    }

    // The tier a shot reaches: by the count of cleared tiers, and it must also be the one at
    // the muzzle's height.
    static Transform& ActiveTier()
    {
        Transform& tower = Controller().Tower()->GetTransform();
        int built = tower.ChildCount() - 1;  // the core comes last
        int active = built - Controller().RemainingTiers();
        EXPECT_GE(active, 0);
        EXPECT_LT(active, built);
        Transform& tier = tower.Child(active);
        EXPECT_NEAR(tier.Position().y, Muzzle().Position().y, 1e-3f)
            << "the active tier stands at the muzzle's height";
        for (int below = 0; below < active; ++below)
            EXPECT_LT(tower.Child(below).Position().y + SceneLayout::kSegmentHalfHeight, 0.0f)
                << "a cleared tier sinks under the road surface";
        return tier;
    }

    void ExpectFacingTheTower()
    {
        glm::vec2 towards =
            Flat(Controller().Tower()->GetTransform().Position() - Tank().Position());
        glm::vec2 forward = Flat(Tank().Forward());
        float cosine = glm::dot(glm::normalize(towards), glm::normalize(forward));
        EXPECT_GT(cosine, std::cos(glm::radians(kMaxFacingErrorDegrees)))
            << "off by " << glm::degrees(std::acos(std::min(1.0f, cosine))) << " degrees";
    }

    // What a shot leaving now would touch first: a wall, or a segment of the active tier.
    const Collider* FiringLineTarget()
    {
        physics.Step();  // the colliders take this frame's poses
        glm::vec3 from = Muzzle().Position();
        glm::vec3 forward = Tank().Forward();
        forward.y = 0.0f;
        std::optional<PhysicsRayHit> hit =
            physics.RayCast(from, from + glm::normalize(forward) * kRayLength);
        EXPECT_TRUE(hit.has_value()) << "the firing line reaches nothing";
        return hit ? hit->collider : nullptr;
    }

    // The tank's centre keeps clear of every shown tower's outermost wall ring.
    void ExpectTankClearOfTowers()
    {
        const std::vector<Handle<GameObject>>& points = LevelGenerator::Instance().points;
        float clear = SceneLayout::kWallRings.back().outerRadius + kTankClearance;
        for (std::size_t k = 1; k < points.size(); k += 2) {
            Transform* piece = points[k] ? points[k]->GetTransform().Parent() : nullptr;
            if (piece == nullptr || !piece->GetGameObject().ActiveInHierarchy())
                continue;
            float distance =
                glm::length(Flat(piece->Find("Tower")->Position()) - Flat(Tank().Position()));
            EXPECT_GT(distance, clear) << "the tank drives into piece " << k / 2 << "'s tower";
        }
    }

    // Paints the first unpainted segment of the active tier and reports it, as a projectile
    // does; false when every segment already shows the paint colour.
    bool PaintOneSegment(Transform& tier)
    {
        const MaterialRef& paint = ChangeColor::Instance().segmentMaterial;
        for (int k = 0; k < tier.ChildCount(); ++k) {
            GameObject& segment = tier.Child(k).GetGameObject();
            const MeshRenderer* renderer = segment.GetComponent<MeshRenderer>();
            if (ColorDistanceSquared(renderer->ShownColor(), paint->GetColor()) <
                Bullet::kSameColorDistanceSquared)
                continue;
            segment.GetComponent<SigmentController>()->Paint(paint);
            Controller().RegisterPaintedSegment();
            return true;
        }
        return false;
    }

    struct LevelRecord
    {
        int stagesStarted = 0;
        int stagesSettled = 0;  // MovingTowerCount came back to 0
        int wallTargets = 0;
        int segmentTargets = 0;
        bool completed = false;
    };

    LevelRecord PlayLevel()
    {
        LevelRecord record;
        CreateTower* stageTower = nullptr;
        bool settled = false;
        for (int frame = 0; frame < kFrameBudgetPerLevel && !testing::Test::HasFailure(); ++frame) {
            Step();
            if (UIController::Instance().IsLevelComplete()) {
                record.completed = true;
                break;
            }
            ExpectTankClearOfTowers();
            if (Mover().moveState != MoveState::Standing)
                continue;
            if (Controller().Tower() != stageTower) {
                stageTower = Controller().Tower();
                settled = false;
                ++record.stagesStarted;
                Transform& piece = *stageTower->GetTransform().Parent();
                glm::vec3 stagePoint = piece.Find("Playground")->Position();
                EXPECT_NEAR(glm::length(Flat(stagePoint) - Flat(Tank().Position())), 0.0f, 1e-4f)
                    << "the tank stands on the stage's own piece";
                EXPECT_FLOAT_EQ(Tank().Position().y, SceneLayout::kTankHeight);
            }
            if (!ReadyToShoot())
                continue;
            if (!settled) {
                settled = true;
                ++record.stagesSettled;
            }
            ExpectFacingTheTower();
            Transform& tier = ActiveTier();
            if (const Collider* target = FiringLineTarget()) {
                const GameObject& touched = target->GetGameObject();
                if (touched.CompareTag("Lose")) {
                    ++record.wallTargets;
                } else {
                    EXPECT_NE(touched.GetComponent<SigmentController>(), nullptr) << touched.name;
                    EXPECT_EQ(touched.GetTransform().Parent(), &tier) << touched.name;
                    ++record.segmentTargets;
                }
            }
            EXPECT_TRUE(PaintOneSegment(tier)) << "a tier ran out of segments before its target";
        }
        return record;
    }

    PhysicsSystem physics{world};
};

struct LevelCase
{
    int level;
    int stages;
    bool wallsShown;
};

void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << "level " << c.level;
}

class GameSceneLevel : public GameSceneTest, public testing::WithParamInterface<LevelCase>
{};

TEST_P(GameSceneLevel, PlaysEveryStageAndSavesTheNextLevel)
{
    const LevelCase& c = GetParam();
    Load(c.level, 1000u + static_cast<std::uint64_t>(c.level));
    LevelRecord record = PlayLevel();

    ASSERT_TRUE(record.completed) << "level " << c.level << " did not complete within "
                                  << kFrameBudgetPerLevel << " frames";
    EXPECT_EQ(Controller().StageCount(), c.stages);
    EXPECT_EQ(record.stagesStarted, c.stages);
    EXPECT_EQ(record.stagesSettled, c.stages);
    EXPECT_EQ(Controller().MovingTowerCount(), 0);
    EXPECT_GT(record.segmentTargets, 0);
    if (!c.wallsShown) {
        EXPECT_EQ(record.wallTargets, 0);
    }
    EXPECT_EQ(store.GetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", 0), c.level + 1);
    EXPECT_FALSE(store.HasKey("Level")) << "progress is saved under the prefix only";
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneLevel,
                         testing::Values(LevelCase{1, 1, false}, LevelCase{5, 2, true},
                                         LevelCase{10, 3, true}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// With all three walls up, the turning arcs block the firing line at some moments and leave
// it open at others, and each ring takes its turn in front.
TEST_F(GameSceneTest, TurningWallsBlockSomeMomentsOfFireAndNotOthers)
{
    Load(30, 77u);
    int frames = 0;
    for (; frames < 600 && !ReadyToShoot(); ++frames)
        Step();
    ASSERT_TRUE(ReadyToShoot());
    for (CreateTower* wall : {Controller().Wall1(), Controller().Wall2(), Controller().Wall3()})
        ASSERT_TRUE(wall->GetGameObject().ActiveInHierarchy());

    int open = 0;
    std::map<std::string, int> blockedBy;
    // Twenty seconds of turning, looked at every third frame.
    for (int sample = 0; sample < 400; ++sample) {
        Step(3);
        const Collider* target = FiringLineTarget();
        ASSERT_NE(target, nullptr);
        const GameObject& touched = target->GetGameObject();
        if (touched.CompareTag("Lose"))
            ++blockedBy[touched.GetTransform().Parent()->GetGameObject().name];
        else
            ++open;
    }
    EXPECT_GT(open, 0);
    for (const char* wall : {"Wall1", "Wall2", "Wall3"})
        EXPECT_GT(blockedBy[wall], 0) << wall;
}

// On arriving at a stage the tank turns to the tower over several frames while the tower
// rises; however slow the turn, no shot may leave before the tank faces the tower, and one may
// as soon as it does.
TEST_F(GameSceneTest, ShotsWaitUntilTheTankFacesTheNextTower)
{
    Load(5, 21u);
    for (int frame = 0; frame < 600 && !ReadyToShoot(); ++frame)
        Step();
    ASSERT_TRUE(ReadyToShoot());
    Mover().turnDegreesPerSecond = 20.0f;  // far slower than the tower rises
    for (int frame = 0; frame < 2000 && Mover().moveState == MoveState::Standing; ++frame) {
        if (ReadyToShoot())
            PaintOneSegment(ActiveTier());
        Step();
    }
    ASSERT_EQ(Mover().moveState, MoveState::Driving);
    for (int frame = 0; frame < 2000 && Mover().moveState == MoveState::Driving; ++frame)
        Step();
    ASSERT_EQ(Mover().moveState, MoveState::Standing);

    ShootingPlayer& shooter = ShootingPlayer::Instance();
    int turningFrames = 0;
    int risenWhileTurning = 0;
    while (Mover().IsTurning() && turningFrames < 1200) {
        EXPECT_FALSE(shooter.ShotAllowed())
            << "a shot could leave at frame " << turningFrames << " of the turn";
        if (Controller().MovingTowerCount() == 0)
            ++risenWhileTurning;
        Step();
        ++turningFrames;
    }
    EXPECT_GT(turningFrames, 10) << "the tank snapped round";
    EXPECT_GT(risenWhileTurning, 0) << "the tower rose before the turn ended";
    EXPECT_TRUE(shooter.ShotAllowed());
    ExpectFacingTheTower();
}

// The store of the run's first scene stays; the copy each reload brings removes itself.
TEST_F(GameSceneTest, ReloadKeepsTheFirstSaveStore)
{
    Load(3, 5u);
    Step();
    SaveManager* first = world.FindObjectOfType<SaveManager>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject().IsPersistent());
    world.LoadScene(GameScene::kSceneName);
    Step(2);
    std::vector<SaveManager*> stores = world.FindObjectsOfType<SaveManager>();
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0], first);
    EXPECT_EQ(SaveManager::KeyPrefix(), GameScene::kSaveKeyPrefix);
    EXPECT_EQ(Controller().Level(), 3);
}

}  // namespace
}  // namespace spinshot
