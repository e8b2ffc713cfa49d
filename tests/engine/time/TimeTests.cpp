#include "engine/time/Time.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace spinshot {
namespace {

// What Time said inside the hooks of the last frame.
class TimeProbe final : public Component
{
public:
    float updateDelta = -1.0f;
    float fixedDelta = -1.0f;
    bool inFixedStepDuringUpdate = true;
    bool inFixedStepDuringFixedUpdate = false;
    void Update() override
    {
        updateDelta = Time::DeltaTime();
        inFixedStepDuringUpdate = Time::InFixedStep();
    }
    void FixedUpdate() override
    {
        fixedDelta = Time::DeltaTime();
        inFixedStepDuringFixedUpdate = Time::InFixedStep();
    }
};

using TimeTest = WorldFixture;

TEST_F(TimeTest, EveryFrameLastsWhatTheClockAdvancedTheFirstOneToo)
{
    Step(1, 0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Step(2, 0.05);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_NEAR(Time::GameTime(), 0.2, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.2, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 3);
}

struct FrameTimeCase
{
    const char* name;
    double realSeconds;
    float timeScale;
    float expectedDelta;
};

class TimeFrameTest : public WorldFixture, public testing::WithParamInterface<FrameTimeCase>
{};

TEST_P(TimeFrameTest, GameDeltaIsTheRealFrameCappedThenScaledUnscaledIsRaw)
{
    const FrameTimeCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    TimeProbe& probe = world.CreateObject("probe").AddComponent<TimeProbe>();
    Step(1, 0.0);  // the probe's Start frame

    Step(1, c.realSeconds);

    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expectedDelta);
    EXPECT_FLOAT_EQ(probe.updateDelta, c.expectedDelta);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(c.realSeconds));
    EXPECT_NEAR(Time::GameTime(), c.expectedDelta, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), c.realSeconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Frames, TimeFrameTest,
                         testing::Values(FrameTimeCase{"Plain", 0.02, 1.0f, 0.02f},
                                         FrameTimeCase{"Scaled", 0.02, 0.5f, 0.01f},
                                         FrameTimeCase{"Stopped", 0.02, 0.0f, 0.0f},
                                         FrameTimeCase{"Capped", 2.0, 1.0f, 1.0f / 3.0f},
                                         FrameTimeCase{"CappedThenScaled", 2.0, 2.0f, 2.0f / 3.0f}),
                         [](const testing::TestParamInfo<FrameTimeCase>& info) {
                             return info.param.name;
                         });

TEST_F(TimeTest, InsideAFixedStepDeltaIsTheFixedStep)
{
    TimeProbe& probe = world.CreateObject("probe").AddComponent<TimeProbe>();
    Step(1);
    Step(1, 0.05);
    EXPECT_FLOAT_EQ(probe.fixedDelta, Time::FixedDeltaTime());
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_TRUE(probe.inFixedStepDuringFixedUpdate);
    EXPECT_FALSE(probe.inFixedStepDuringUpdate);
    EXPECT_FLOAT_EQ(probe.updateDelta, 0.05f);
}

TEST_F(TimeTest, NegativeTimeScaleIsTakenAsStopped)
{
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Step(3, 0.1);
    EXPECT_EQ(Time::GameTime(), 0.0);
}

TEST_F(TimeTest, ClockGoingBackwardsGivesAnEmptyFrame)
{
    Step(1, 0.1);
    Step(1, -0.05);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.1, 1e-6);
}

TEST(TimeResetTest, ANewWorldStartsTimeAfresh)
{
    ManualClock clock;
    {
        World world(clock);
        Time::SetTimeScale(0.25f);
        Time::SetFixedDeltaTime(0.01f);
        clock.Advance(0.5);
        world.RunFrame();
    }
    World world(clock);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    clock.Advance(0.1);
    world.RunFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f) << "the previous world's last reading leaked in";
}

TEST(TimeResetTest, FixedStepClockGivesEveryFrameTheSameLength)
{
    FixedStepClock clock(1.0 / 60.0);
    World world(clock);
    for (int i = 0; i < 3; ++i) {
        world.RunFrame();
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f) << "frame " << i + 1;
    }
}

}  // namespace
}  // namespace spinshot
