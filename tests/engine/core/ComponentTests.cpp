#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "tests/common/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace spinshot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Plain final : public Component
{};

class OnlyLate final : public Component
{
public:
    void LateUpdate() override {}
};

static_assert(Component::HookMaskOf<Plain>() == 0u);
static_assert(Component::HookMaskOf<OnlyLate>() == kHookLateUpdate);
static_assert(Component::HookMaskOf<HookRecorder>() ==
              (kHookUpdate | kHookFixedUpdate | kHookLateUpdate));

class ComponentTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        recorder = &world.CreateObject("object").AddComponent<HookRecorder>();
        Step();
        HookRecorder::calls.clear();
    }

    static long CountOf(const std::string& call)
    {
        return std::count(HookRecorder::calls.begin(), HookRecorder::calls.end(), call);
    }

    HookRecorder* recorder = nullptr;
};

TEST_F(ComponentTest, DisabledComponentGetsNoFrameHooksUntilEnabledAgain)
{
    recorder->SetEnabled(false);
    EXPECT_FALSE(recorder->Enabled());
    EXPECT_FALSE(recorder->IsActiveAndEnabled());
    Step(3, 0.05);
    EXPECT_THAT(HookRecorder::calls, ElementsAre("object.OnDisable"));

    recorder->SetEnabled(true);
    Step(1, 0.05);

    EXPECT_THAT(HookRecorder::CallsOf({"OnEnable", "Start", "Update", "LateUpdate"}),
                ElementsAre("object.OnEnable", "object.Update", "object.LateUpdate"));
    EXPECT_GE(CountOf("object.FixedUpdate"), 2);
}

TEST_F(ComponentTest, ComponentDisabledBeforeAwakeWakesButEnablesAndStartsOnlyWhenEnabled)
{
    world.BeginDeferAwake();
    HookRecorder& late = world.CreateObject("late").AddComponent<HookRecorder>();
    late.SetEnabled(false);
    world.EndDeferAwake();
    Step(2);
    EXPECT_THAT(HookRecorder::CallsOf({"Awake", "OnEnable", "Start"}), ElementsAre("late.Awake"));

    late.SetEnabled(true);
    Step();

    EXPECT_THAT(HookRecorder::CallsOf({"Awake", "OnEnable", "Start"}),
                ElementsAre("late.Awake", "late.OnEnable", "late.Start"));
    EXPECT_EQ(CountOf("late.Update"), 1);
}

TEST_F(ComponentTest, EnablingOnAnInactiveObjectWaitsForTheObject)
{
    recorder->SetEnabled(false);
    recorder->GetGameObject().SetActive(false);
    recorder->SetEnabled(true);
    EXPECT_THAT(HookRecorder::calls, ElementsAre("object.OnDisable"));
    EXPECT_FALSE(recorder->IsActiveAndEnabled());

    recorder->GetGameObject().SetActive(true);
    EXPECT_THAT(HookRecorder::calls, ElementsAre("object.OnDisable", "object.OnEnable"));
}

TEST_F(ComponentTest, InvokeCallsOnceWhenItsGameTimeIsDue)
{
    int calls = 0;
    recorder->Invoke([&] { ++calls; }, 0.5f);

    Step(4, 0.1);
    EXPECT_EQ(calls, 0);
    Step(1, 0.1);
    EXPECT_EQ(calls, 1);
    Step(10, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ComponentTest, InvokeWaitsForGameTimeNotRealTime)
{
    int calls = 0;
    Time::SetTimeScale(0.0f);
    recorder->Invoke([&] { ++calls; }, 0.2f);
    Step(20, 0.1);
    EXPECT_EQ(calls, 0);

    Time::SetTimeScale(0.5f);
    Step(3, 0.1);
    EXPECT_EQ(calls, 0);
    Step(1, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ComponentTest, InvokeWithoutDelayRunsAfterUpdateBeforeLateUpdate)
{
    recorder->Invoke([] { HookRecorder::calls.push_back("invoked"); }, 0.0f);
    Step();
    EXPECT_THAT(HookRecorder::CallsOf({"Update", "LateUpdate"}),
                ElementsAre("object.Update", "object.LateUpdate"));
    auto at = [](const char* call) {
        return std::find(HookRecorder::calls.begin(), HookRecorder::calls.end(), call);
    };
    EXPECT_LT(at("object.Update"), at("invoked"));
    EXPECT_LT(at("invoked"), at("object.LateUpdate"));
}

TEST_F(ComponentTest, InvokedCallMayInvokeAgain)
{
    int calls = 0;
    std::function<void()> tick = [&] {
        ++calls;
        recorder->Invoke(tick, 0.1f);
    };
    recorder->Invoke(tick, 0.1f);
    Step(10, 0.1);
    EXPECT_EQ(calls, 10);
}

TEST_F(ComponentTest, InvokeIsSkippedWhenItsComponentIsGone)
{
    int calls = 0;
    recorder->Invoke([&] { ++calls; }, 0.1f);
    world.Destroy(*recorder);
    Step(5, 0.1);
    EXPECT_EQ(calls, 0);

    // Nor when the component's object is destroyed, even if a new object reuses its slot.
    HookRecorder& other = world.CreateObject("other").AddComponent<HookRecorder>();
    other.Invoke([&] { ++calls; }, 0.1f);
    world.Destroy(other.GetGameObject());
    Step();
    world.CreateObject("reuser").AddComponent<HookRecorder>();
    Step(5, 0.1);
    EXPECT_EQ(calls, 0);
}

TEST_F(ComponentTest, InvokeIsSkippedWhileTheObjectIsInactive)
{
    int calls = 0;
    recorder->Invoke([&] { ++calls; }, 0.1f);
    recorder->GetGameObject().SetActive(false);
    Step(5, 0.1);
    recorder->GetGameObject().SetActive(true);
    Step(5, 0.1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace spinshot
