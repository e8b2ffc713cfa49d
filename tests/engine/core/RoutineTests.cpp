#include "engine/core/Routine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/common/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace spinshot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Routines log into the recorders' shared list, so their steps interleave with the hooks.
void Note(const std::string& text)
{
    HookRecorder::calls.push_back(text);
}

Routine WaitGameSeconds(float seconds)
{
    Note("game.before");
    co_await WaitForSeconds{seconds};
    Note("game.after");
}

Routine WaitRealSeconds(float seconds)
{
    Note("real.before");
    co_await WaitForSecondsRealtime{seconds};
    Note("real.after");
}

Routine TwoNextFrames()
{
    Note("next.0");
    co_await NextFrame{};
    Note("next.1");
    co_await NextFrame{};
    Note("next.2");
}

Routine UntilEndOfFrame()
{
    Note("end.before");
    co_await EndOfFrame{};
    Note("end.after");
    co_await NextFrame{};
    Note("end.next");
}

Routine LongWaitThenNextFrame()
{
    Note("step.1");
    co_await WaitForSeconds{100.0f};
    Note("step.2");
    co_await NextFrame{};
    Note("step.3");
}

Routine TickEveryFrame(int& ticks)
{
    for (;;) {
        co_await NextFrame{};
        ++ticks;
    }
}

Routine DestroyOwnObject(Component& owner)
{
    co_await NextFrame{};
    Destroy(owner.GetGameObject());
    Note("destroyed.own");
    co_await NextFrame{};
    Note("destroyed.resumed");
}

class RoutineHost final : public Component
{
public:
    Routine kept;  // a routine held in a field, as game components keep them
};

class RoutineTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        GameObject& object = world.CreateObject("host");
        object.AddComponent<HookRecorder>();
        host = &object.AddComponent<RoutineHost>();
        Step();
        HookRecorder::calls.clear();
    }

    RoutineHost* host = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsResumesOnceItsGameTimeHasPassed)
{
    host->StartRoutine(WaitGameSeconds(0.5f));
    EXPECT_THAT(HookRecorder::calls, ElementsAre("game.before")) << "the first step runs at once";

    Step(4, 0.1);
    EXPECT_THAT(HookRecorder::CallsOf({"after"}), IsEmpty());
    Step(1, 0.1);
    EXPECT_THAT(HookRecorder::calls, testing::Contains("game.after"));
}

TEST_F(RoutineTest, ShortWaitAtSixtyFramesASecondDoesNotSlipAFrame)
{
    host->StartRoutine(WaitGameSeconds(0.2f));
    Step(11);
    EXPECT_THAT(HookRecorder::calls, testing::Not(testing::Contains("game.after")));
    Step(1);
    EXPECT_THAT(HookRecorder::calls, testing::Contains("game.after"));
}

TEST_F(RoutineTest, ZeroWaitStartedInUpdateResumesTheNextFrame)
{
    HookRecorder& recorder = *host->GetGameObject().GetComponent<HookRecorder>();
    recorder.onHook = [&](std::string_view hook) {
        if (hook == "Update" && HookRecorder::CallsOf({"before"}).empty())
            host->StartRoutine(WaitGameSeconds(0.0f));
    };
    Step();
    EXPECT_THAT(HookRecorder::CallsOf({"before", "after"}), ElementsAre("game.before"));
    Step();
    EXPECT_THAT(HookRecorder::CallsOf({"before", "after"}),
                ElementsAre("game.before", "game.after"));
}

TEST_F(RoutineTest, StoppedTimeStallsGameWaitsButNotRealTimeWaits)
{
    Time::SetTimeScale(0.0f);
    host->StartRoutine(WaitGameSeconds(0.5f));
    host->StartRoutine(WaitRealSeconds(0.5f));

    Step(10, 0.1);

    EXPECT_THAT(HookRecorder::calls, testing::Contains("real.after"));
    EXPECT_THAT(HookRecorder::calls, testing::Not(testing::Contains("game.after")));
    Time::SetTimeScale(1.0f);
    Step(5, 0.1);
    EXPECT_THAT(HookRecorder::calls, testing::Contains("game.after"));
}

TEST_F(RoutineTest, NextFrameResumesAfterUpdateOfTheFollowingFrame)
{
    host->StartRoutine(TwoNextFrames());
    Step(3);
    EXPECT_THAT(HookRecorder::CallsOf({"0", "1", "2", "Update", "LateUpdate"}),
                ElementsAre("next.0", "host.Update", "next.1", "host.LateUpdate", "host.Update",
                            "next.2", "host.LateUpdate", "host.Update", "host.LateUpdate"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame)
{
    HookRecorder& recorder = *host->GetGameObject().GetComponent<HookRecorder>();
    bool started = false;
    recorder.onHook = [&](std::string_view hook) {
        if (hook == "Update" && !started) {
            started = true;
            host->StartRoutine(UntilEndOfFrame());
        }
    };
    Step(2);
    EXPECT_THAT(HookRecorder::CallsOf({"before", "after", "next", "Update", "LateUpdate"}),
                ElementsAre("host.Update", "end.before", "host.LateUpdate", "end.after",
                            "host.Update", "end.next", "host.LateUpdate"));
}

TEST_F(RoutineTest, StoppedRoutineStartedAgainResumesAtOnceAfterWhereItStood)
{
    host->kept = LongWaitThenNextFrame();
    host->StartRoutine(host->kept);
    EXPECT_TRUE(host->kept.Running());
    host->StopRoutine(host->kept);
    EXPECT_FALSE(host->kept.Running());
    Step(3);
    EXPECT_THAT(HookRecorder::CallsOf({"1", "2", "3"}), ElementsAre("step.1"));

    host->StartRoutine(host->kept);
    EXPECT_THAT(HookRecorder::CallsOf({"1", "2", "3"}), ElementsAre("step.1", "step.2"));
    Step();
    EXPECT_THAT(HookRecorder::CallsOf({"1", "2", "3"}), ElementsAre("step.1", "step.2", "step.3"));
    EXPECT_TRUE(host->kept.Done());
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood)
{
    int ticks = 0;
    host->kept = TickEveryFrame(ticks);
    host->StartRoutine(host->kept);
    Step(3);
    EXPECT_EQ(ticks, 3);

    host->GetGameObject().SetActive(false);
    Step(3);
    host->GetGameObject().SetActive(true);
    Step(3);

    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(host->kept.Running());
    host->StartRoutine(host->kept);
    Step(2);
    EXPECT_EQ(ticks, 6) << "restart resumes at once, then once a frame";
}

TEST_F(RoutineTest, DisablingTheComponentStopsItsRoutines)
{
    int ticks = 0;
    host->StartRoutine(TickEveryFrame(ticks));
    Step(2);
    host->SetEnabled(false);
    Step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart)
{
    int ticks = 0;
    host->GetGameObject().SetActive(false);
    HookRecorder::calls.clear();
    host->kept = TickEveryFrame(ticks);
    host->StartRoutine(host->kept);
    host->StartRoutine(WaitGameSeconds(0.1f));
    Step(3);

    EXPECT_EQ(ticks, 0);
    EXPECT_THAT(HookRecorder::calls, IsEmpty());
    EXPECT_FALSE(host->kept.Running());
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutinesAndFreesThem)
{
    int ticks = 0;
    host->StartRoutine(TickEveryFrame(ticks));
    host->kept = TickEveryFrame(ticks);
    host->StartRoutine(host->kept);
    Step();
    EXPECT_EQ(ticks, 2);

    world.Destroy(host->GetGameObject());
    Step(3);

    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnObjectFinishesItsStepAndNeverResumes)
{
    host->StartRoutine(DestroyOwnObject(*host));
    Step(4);
    EXPECT_THAT(HookRecorder::CallsOf({"own", "resumed"}), ElementsAre("destroyed.own"));
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, FinishedRoutinesLeaveTheScheduler)
{
    for (int i = 0; i < 3; ++i)
        host->StartRoutine(TwoNextFrames());
    EXPECT_EQ(world.Routines().RunningCount(), 3u);
    Step(2);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    EXPECT_EQ(std::count(HookRecorder::calls.begin(), HookRecorder::calls.end(), "next.2"), 3);
}

}  // namespace
}  // namespace spinshot
