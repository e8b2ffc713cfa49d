/*
 * Drives particle systems through a world with frames of chosen length and compares the particles
 * left after each step with values worked out by hand. Make builds a configured system at a fixed
 * place, Step moves time on, and the tests then read the count, positions, colours and sizes.
 * Together they pin down emission by burst, by rate and by direct call, motion that doesn't depend
 * on frame length, the two particle spaces, and the limits on storage and lifetime. The log is
 * captured where a warning is expected exactly once.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

namespace spinshot {
namespace {

// Frames of 1/16 s add up without rounding, so lifetimes end on an exact frame.
constexpr double kTick = 1.0 / 16.0;
// Three different non-zero coordinates, so a dropped offset or a swapped axis shows up in the
// positions.
constexpr glm::vec3 kAt{1.0f, 2.0f, 3.0f};

class ParticleSystemTest : public WorldFixture
{
protected:
    ParticleSystemTest()
    {
        // A fixed seed makes the random directions and speeds repeat from run to run.
        Random::Seed(7);
        Step();
    }

    // A system at kAt whose fields `set` fills before Awake plays it.
    template <typename Set> ParticleSystem& Make(Set set)
    {
        // The deferral has to enclose both AddComponent and `set`: a system that woke in between
        // would start playing with its default fields.
        world.BeginDeferAwake();
        GameObject& object = world.CreateObject("Sparks");
        object.GetTransform().SetPosition(kAt);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        set(system);
        world.EndDeferAwake();
        return system;
    }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimes)
{
    // The bursts are listed with the later one first, so the test also shows that the order of the
    // list doesn't matter.
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.lifetimeSeconds = 5.0f;
        s.bursts = {{0.5f, 3}, {0.0f, 5}};
    });

    Step(1, kTick);
    EXPECT_EQ(system.ParticleCount(), 5);
    Step(6, kTick);  // 7/16 s
    EXPECT_EQ(system.ParticleCount(), 5);
    EXPECT_TRUE(system.IsPlaying());
    // The eighth frame ends at exactly 0.5 s, and a burst due at the end of a frame belongs to
    // that frame. With no burst left and no rate the system stops playing, while its 8 particles
    // live on.
    Step(1, kTick);
    EXPECT_EQ(system.ParticleCount(), 8);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    Step(1, kTick);
    EXPECT_EQ(system.ParticleCount(), 13) << "Play starts the schedule again";
}

// The emitting frame already ages the particles by its whole length. With a lifetime of 1 s and
// frames of 1/16 s, the 15 checks see ages of 1/16 to 15/16, and the last step brings the age to
// 1, when they must be gone.
struct LifetimeCase
{
    const char* name;
    double frameSeconds;
    int framesAlive;  // frames after the emitting one with the particle still there
};

// GoogleTest finds this overload by argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const LifetimeCase& c, std::ostream* out)
{
    *out << c.name;
}

// The fixture is a test class already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class ParticleLifetimeTest : public ParticleSystemTest,
                             public testing::WithParamInterface<LifetimeCase>
{};

TEST_P(ParticleLifetimeTest, ParticlesAreGoneOnceTheirLifetimeHasPassed)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.lifetimeSeconds = 1.0f;
        s.bursts = {{0.0f, 4}};
    });
    Step(1, GetParam().frameSeconds);
    for (int i = 0; i < GetParam().framesAlive; ++i) {
        ASSERT_EQ(system.ParticleCount(), 4) << "frame " << i;
        Step(1, GetParam().frameSeconds);
    }
    EXPECT_EQ(system.ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, ParticleLifetimeTest,
                         testing::Values(LifetimeCase{"Sixteenths", kTick, 15},
                                         LifetimeCase{"Quarters", 0.25, 3},
                                         LifetimeCase{"Sixtieths", 1.0 / 60.0, 59}),
                         [](const testing::TestParamInfo<LifetimeCase>& info) {
                             return info.param.name;
                         });

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifeTintedByTheMaterial)
{
    MaterialRef tint = MakeMaterial("Tint", Color(1.0f, 0.5f, 1.0f, 1.0f));
    ParticleSystem& system = Make([&](ParticleSystem& s) {
        s.lifetimeSeconds = 1.0f;
        s.bursts = {{0.0f, 2}};
        s.startColor = Color(1.0f, 1.0f, 0.0f, 1.0f);
        s.endColor = Color(0.0f, 1.0f, 1.0f, 0.0f);
        s.startSize = 0.4f;
        s.sizeOverLife = Curve::Linear(1.0f, 0.0f);
        s.material = tint;
    });

    // A quarter of the life gives a blend of (0.75, 1, 0.25, 0.75), which the tint's green of 0.5
    // turns into (0.75, 0.5, 0.25, 0.75). The size is 0.4 x 0.75 = 0.3.
    Step(1, 0.25);
    for (const Particle& particle : system.Particles()) {
        EXPECT_FLOAT_EQ(particle.size, 0.3f);
        EXPECT_LT(ColorDistanceSquared(particle.color, Color(0.75f, 0.5f, 0.25f, 0.75f)), 1e-10f);
    }

    // A theme change recolours live particles.
    tint->SetColor(Color(1.0f));
    // At half the life, with the tint now white, the plain blend (0.5, 1, 0.5, 0.5) is left. The
    // old tint would have given a green of 0.5, so the material must be read again after emission.
    Step(1, 0.25);
    for (const Particle& particle : system.Particles()) {
        EXPECT_FLOAT_EQ(particle.size, 0.2f);
        EXPECT_LT(ColorDistanceSquared(particle.color, Color(0.5f, 1.0f, 0.5f, 0.5f)), 1e-10f);
    }
}

// Sixteenths and Sixtieths both end at 0.75 s, so they must reach the same point by different
// numbers of steps.
struct FlightCase
{
    const char* name;
    double frameSeconds;
    int frames;
};

void PrintTo(const FlightCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParticleFlightTest : public ParticleSystemTest, public testing::WithParamInterface<FlightCase>
{};

TEST_P(ParticleFlightTest, AJetUnderGravityFollowsItsArcWhateverTheFrameLength)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.lifetimeSeconds = 2.0f;
        s.bursts = {{0.0f, 1}};
        s.spreadDegrees = 0.0f;
        s.minSpeed = s.maxSpeed = 4.0f;
        s.emitRadius = 0.5f;
        s.gravity = {0.0f, -10.0f, 0.0f};
    });

    Step(GetParam().frames, GetParam().frameSeconds);

    ASSERT_EQ(system.ParticleCount(), 1);
    float t = static_cast<float>(GetParam().frames * GetParam().frameSeconds);
    // The start lies 0.5 up from the object, then comes speed times t and half of gravity times t
    // squared. At 0.75 s this is 0.5 + 3 - 2.8125 = 0.6875. Plain step-by-step integration would
    // drift from it by an amount depending on the frame length.
    glm::vec3 expected = kAt + glm::vec3(0.0f, 0.5f + 4.0f * t - 5.0f * t * t, 0.0f);
    EXPECT_NEAR(glm::distance(system.Particles()[0].position, expected), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Frames, ParticleFlightTest,
                         testing::Values(FlightCase{"OneLongFrame", 1.0 / 3.0, 1},
                                         FlightCase{"Sixteenths", kTick, 12},
                                         FlightCase{"Sixtieths", 1.0 / 60.0, 45}),
                         [](const testing::TestParamInfo<FlightCase>& info) {
                             return info.param.name;
                         });

TEST_F(ParticleSystemTest, ABurstPassedOverByAFrameFliesAsFarAsItGot)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.bursts = {{0.25f, 1}};
        s.spreadDegrees = 0.0f;
        s.minSpeed = s.maxSpeed = 2.0f;
    });

    // The frame runs from 0 to 1/3 s and passes the burst at 0.25 s, so the particle must be 1/12
    // s old and about 0.167 up, neither at its start nor a whole frame along. The expected path
    // has no gravity or start radius, so the defaults must add neither.
    Step(1, 1.0 / 3.0);

    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& particle = system.Particles()[0];
    EXPECT_NEAR(particle.ageSeconds, 1.0f / 3.0f - 0.25f, 1e-6f);
    EXPECT_NEAR(particle.position.y, kAt.y + 2.0f * particle.ageSeconds, 1e-5f);
}

TEST_F(ParticleSystemTest, DirectionsAndSpeedsStayWithinTheConeAndRangeOfTheTurnedObject)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        // Room for the whole burst; a lower limit would drop some of the directions being sampled.
        s.maxParticles = 200;
        s.bursts = {{0.0f, 200}};
        s.spreadDegrees = 30.0f;
        s.minSpeed = 1.0f;
        s.maxSpeed = 3.0f;
        // Up is turned to +Z.
        s.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    });
    // A frame of no length still fires a burst due at 0, and leaves the velocities as they were at
    // emission.
    Step(1, 0.0);

    float widest = 0.0f;
    for (const Particle& particle : system.Particles()) {
        float speed = glm::length(particle.velocity);
        EXPECT_GE(speed, 1.0f - 1e-5f);
        EXPECT_LE(speed, 3.0f + 1e-5f);
        // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. The
        // division is sound because speeds start at 1.
        float off = glm::degrees(std::acos(std::clamp(particle.velocity.z / speed, -1.0f, 1.0f)));
        EXPECT_LE(off, 30.0f + 1e-3f);
        widest = std::max(widest, off);
    }
    // This also fails when nothing was emitted, a case in which the loop above would check
    // nothing.
    EXPECT_GT(widest, 20.0f) << "the cone is filled, not a jet";
}

TEST_F(ParticleSystemTest, EqualInnerAndOuterSpreadMakeAFlatRing)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.bursts = {{0.0f, 50}};
        s.maxParticles = 50;
        s.spreadDegrees = 90.0f;
        s.innerSpreadDegrees = 90.0f;
        s.emitRadius = 1.5f;
    });
    // With no time passing, the particles are still at their start: 1.5 out from the object along
    // directions at right angles to its up axis.
    Step(1, 0.0);

    ASSERT_EQ(system.ParticleCount(), 50);
    for (const Particle& particle : system.Particles()) {
        EXPECT_NEAR(particle.position.y, kAt.y, 1e-5f);
        EXPECT_NEAR(glm::distance(particle.position, kAt), 1.5f, 1e-5f);
        EXPECT_NEAR(particle.velocity.y, 0.0f, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAndLocalOnesRideAlong)
{
    // Builds a setup function for either space. The inner lambda copies `space`, since it is used
    // after the outer call has returned. Speed is zero, so any movement has to come from the
    // object.
    auto jet = [](ParticleSpace space) {
        return [space](ParticleSystem& s) {
            s.space = space;
            s.bursts = {{0.0f, 1}};
            s.spreadDegrees = 0.0f;
            s.minSpeed = s.maxSpeed = 0.0f;
            s.emitRadius = 1.0f;
        };
    };
    ParticleSystem& left = Make(jet(ParticleSpace::World));
    ParticleSystem& carried = Make(jet(ParticleSpace::Local));
    Step(1, kTick);
    ASSERT_EQ(left.ParticleCount(), 1);
    ASSERT_EQ(carried.ParticleCount(), 1);
    // Particles() gives world positions for local particles too, so both kinds can be compared
    // directly.
    EXPECT_TRUE(math::NearlyEqual(carried.Particles()[0].position, kAt + glm::vec3(0, 1, 0)));

    for (ParticleSystem* system : {&left, &carried}) {
        system->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        system->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    }
    Step(1, kTick);

    EXPECT_TRUE(math::NearlyEqual(left.Particles()[0].position, kAt + glm::vec3(0, 1, 0)));
    // The quarter turn about Z takes the offset (0, 1, 0) to (-1, 0, 0), so the carried particle
    // ends at 10 - 1 = 9.
    EXPECT_LT(glm::distance(carried.Particles()[0].position, glm::vec3(9.0f, 0.0f, 0.0f)), 1e-5f);
}

TEST_F(ParticleSystemTest, StorageIsReservedOnceAndAFullSystemDropsTheRestWithOneWarning)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.maxParticles = 8;
        s.lifetimeSeconds = 0.5f;
        // Two bursts of 5 due together meet a limit of 8, so 8 stay and 2 are dropped.
        s.bursts = {{0.0f, 5}, {0.0f, 5}};
    });
    const Particle* storage = nullptr;
    Log::StartCapture();

    for (int round = 0; round < 4; ++round) {
        system.Play();
        Step(1, kTick);
        EXPECT_EQ(system.ParticleCount(), 8);
        EXPECT_EQ(system.Capacity(), 8);
        // The address is taken after the first burst and compared in later rounds, where a changed
        // address would mean that the storage was allocated again.
        if (storage == nullptr)
            storage = system.Particles().data();
        EXPECT_EQ(system.Particles().data(), storage) << "round " << round;
        // Eight more frames bring the age to 9/16 s, past the lifetime of 0.5 s, so the next round
        // starts empty.
        Step(8, kTick);
        EXPECT_EQ(system.ParticleCount(), 0);
    }
    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 3);
    EXPECT_EQ(system.Particles().data(), storage);

    // Each of the four rounds overflows, yet one message is expected in total: Play must not rearm
    // the warning.
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::CapturedContains("full at 8"));
    Log::StopCapture();
}

TEST_F(ParticleSystemTest, EmitShowsItsParticlesAtOnceAtTheirStart)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.playOnAwake = false;
        s.bursts = {{0.0f, 5}};
        s.startSize = 0.3f;
        s.startColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    });
    Step(3, kTick);
    EXPECT_EQ(system.ParticleCount(), 0) << "not playing, so no burst";

    // No Step follows, so position, size and colour have to be filled in by Emit itself, even
    // though the system isn't playing.
    system.Emit(2);

    ASSERT_EQ(system.ParticleCount(), 2);
    for (const Particle& particle : system.Particles()) {
        EXPECT_TRUE(math::NearlyEqual(particle.position, kAt));
        EXPECT_FLOAT_EQ(particle.size, 0.3f);
        EXPECT_EQ(particle.color, Color(0.0f, 1.0f, 0.0f, 1.0f));
    }
}

TEST_F(ParticleSystemTest, ARateLeavesATrailAlongTheWayTheObjectMovedUntilStopped)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.lifetimeSeconds = 5.0f;
        s.minSpeed = s.maxSpeed = 0.0f;
        s.emitPerSecond = 32.0f;  // two a frame of 1/16 s
        s.maxParticles = 64;
    });
    Transform& transform = system.GetTransform();

    for (int frame = 1; frame <= 3; ++frame) {
        // The object moves one unit before each frame, and that frame's two particles are spread
        // over the way since the last one: 0.5 and 1, then 1.5 and 2, then 2.5 and 3. Zero speed
        // keeps them where they were emitted.
        transform.SetPosition(kAt + glm::vec3(static_cast<float>(frame), 0.0f, 0.0f));
        Step(1, kTick);
    }

    ASSERT_EQ(system.ParticleCount(), 6);
    EXPECT_TRUE(system.IsPlaying()) << "a rate keeps the system playing";
    std::vector<float> along;
    for (const Particle& particle : system.Particles()) {
        EXPECT_FLOAT_EQ(particle.position.y, kAt.y);
        along.push_back(particle.position.x - kAt.x);
    }
    // Sorting keeps the check independent of the order in which the system stores its particles.
    std::sort(along.begin(), along.end());
    for (std::size_t k = 0; k < along.size(); ++k)
        EXPECT_NEAR(along[k], 0.5f * static_cast<float>(k + 1), 1e-5f)
            << "evenly spaced between the frames' places, with no gap at a frame";

    system.Stop();
    // Four frames at this rate would add 8 more, and none of the first 6 is near its lifetime of 5
    // s.
    Step(4, kTick);
    EXPECT_EQ(system.ParticleCount(), 6) << "no more once stopped";
}

TEST_F(ParticleSystemTest, ARateBelowOneAFrameCarriesItsFractionOn)
{
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.lifetimeSeconds = 5.0f;
        s.emitPerSecond = 4.0f;  // a quarter of a particle a frame
    });
    // Three frames add up to 0.75 of a particle, the fourth completes the first, and twelve make
    // 3. Quarters are exact in binary, so the counts can be compared at the very frame.
    Step(3, kTick);
    EXPECT_EQ(system.ParticleCount(), 0);
    Step(1, kTick);
    EXPECT_EQ(system.ParticleCount(), 1);
    Step(8, kTick);
    EXPECT_EQ(system.ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, LifetimeOfZeroEmitsNothingAndWarnsOnce)
{
    // Capture starts before Make so that a warning given on waking is counted as well.
    Log::StartCapture();
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.lifetimeSeconds = 0.0f;
        s.bursts = {{0.0f, 3}, {0.1f, 3}};
    });

    // Four frames reach 0.25 s and pass both bursts, so a warning for each burst would be noticed.
    Step(4, kTick);

    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::CapturedContains("lifetime 0"));
    Log::StopCapture();
}

}  // namespace
}  // namespace spinshot
