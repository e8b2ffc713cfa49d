// The cues a shot sounds: "shot" as each projectile leaves, then what its first contact earns:
// "paint" for a segment it paints, "fail" for a wall or a painted segment, nothing more for
// scenery; the hit that completes a tier adds "tierCleared" after its "paint".
#include "tests/game/shooting/ShootingScene.h"

#include "engine/audio/SilentAudioSystem.h"
#include "engine/physics/Collider.h"
#include "game/core/SoundNames.h"
#include "game/tower/SigmentController.h"
#include "game/tower/WallController.h"

namespace spinshot::testing_shooting {
namespace {

constexpr glm::vec3 kTargetAt{0.0f, 1.0f, 6.0f};  // straight ahead of the muzzle
constexpr int kFlightSteps = 50;                  // 1 s at 0.02 s, far longer than the flight
const Color kUnpainted{0.5f, 0.5f, 0.5f, 1.0f};

enum class Target
{
    Wall,
    UnpaintedSegment,
    PaintedSegment,
    Scenery,
};

class ShotSoundsTest : public ShootingScene
{
protected:
    ShotSoundsTest() { world.SetService<AudioSystem>(&audio); }
    ~ShotSoundsTest() override { world.SetService<AudioSystem>(nullptr); }

    void AddTarget(Target kind)
    {
        world.BeginDeferAwake();
        GameObject& object = Kept(kind == Target::Wall ? "Wall1" : "Target");
        object.GetTransform().SetPosition(kTargetAt);
        object.AddComponent<Collider>().shape = CollisionShape::Box({1.0f, 1.0f, 0.25f});
        switch (kind) {
        case Target::Wall:
            object.tag = "Lose";
            object.AddComponent<MeshRenderer>();
            object.AddComponent<WallController>().startMaterial = MakeMaterial("Wall", kUnpainted);
            break;
        case Target::UnpaintedSegment:
        case Target::PaintedSegment:
            object.AddComponent<MeshRenderer>();
            object.AddComponent<SigmentController>().startMaterial = MakeMaterial(
                "Start", kind == Target::PaintedSegment ? paint->GetColor() : kUnpainted);
            break;
        case Target::Scenery:
            break;
        }
        world.EndDeferAwake();
    }

    void FireAndFly()
    {
        shooter->StartFiring();
        shooter->StopFiring();
        for (int i = 0; i < kFlightSteps && !Projectiles().empty(); ++i)
            PhysicsSteps(1);
        ASSERT_TRUE(Projectiles().empty()) << "the projectile touched nothing";
    }

    SilentAudioSystem audio;
};

struct CueCase
{
    const char* name;
    Target target;
    int hitsBefore;  // hits of the tier already counted
    std::vector<std::string> cues;
};

void PrintTo(const CueCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShotCueTest : public ShotSoundsTest, public testing::WithParamInterface<CueCase>
{};

TEST_P(ShotCueTest, TheShotThenWhatItsContactEarns)
{
    const CueCase& c = GetParam();
    AddTarget(c.target);
    for (int i = 0; i < c.hitsBefore; ++i)
        controller->RegisterPaintedSegment();
    FireAndFly();
    EXPECT_EQ(audio.EffectNames(), c.cues);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ShotCueTest,
    testing::Values(CueCase{"Wall", Target::Wall, 0, {SoundNames::kShot, SoundNames::kFail}},
                    CueCase{"UnpaintedSegment",
                            Target::UnpaintedSegment,
                            0,
                            {SoundNames::kShot, SoundNames::kPaint}},
                    CueCase{"PaintedSegment",
                            Target::PaintedSegment,
                            0,
                            {SoundNames::kShot, SoundNames::kFail}},
                    CueCase{"Scenery", Target::Scenery, 0, {SoundNames::kShot}},
                    // The default target is six hits a tier. The fixture sets up no stage,
                    // so no tier is left after this one: the clear also ends the stage and
                    // the level of one stage, each with its cue.
                    CueCase{"LastHitOfTheOnlyTier",
                            Target::UnpaintedSegment,
                            5,
                            {SoundNames::kShot, SoundNames::kPaint, SoundNames::kTierCleared,
                             SoundNames::kStageComplete, SoundNames::kLevelComplete}}),
    [](const testing::TestParamInfo<CueCase>& info) { return info.param.name; });

TEST_F(ShotSoundsTest, EveryProjectileThatLeavesSoundsAndNoOtherPress)
{
    mover->moveState = MoveState::Driving;
    input.Press(0, kScreenCentre);
    Step(30);
    input.Release(0, kScreenCentre);
    Step();
    EXPECT_TRUE(audio.Requests().empty()) << "a driving tank does not fire";

    mover->moveState = MoveState::Standing;
    input.Press(0, kScreenCentre);
    Step(150);  // 2.5 s held: fired at the press and after 1 s and 2 s
    input.Release(0, kScreenCentre);
    Step();
    EXPECT_EQ(audio.EffectNames(),
              (std::vector<std::string>{SoundNames::kShot, SoundNames::kShot, SoundNames::kShot}));
    EXPECT_EQ(audio.MusicPlaying(), "") << "the scene leaves the music to start-up";
}

}  // namespace
}  // namespace spinshot::testing_shooting
