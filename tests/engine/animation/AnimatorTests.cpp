#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "tests/common/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spinshot {
namespace {

using testing::ElementsAre;

// Frames of 1/16 s add up without rounding, so exit times and event times land exactly.
constexpr double kTick = 1.0 / 16.0;

ClipRef Share(AnimationClip clip)
{
    return std::make_shared<const AnimationClip>(std::move(clip));
}

// Takes every animation event but "unknown" and logs it into `calls`, which outlives the
// object, as a component with public operations would.
class EventLog final : public Component, public AnimationEventReceiver
{
public:
    std::vector<std::string>* calls = nullptr;
    std::function<void(std::string_view)> onEvent;

    bool OnAnimationEvent(std::string_view operation) override
    {
        if (operation == "unknown")
            return false;
        calls->emplace_back(operation);
        if (onEvent)
            onEvent(operation);
        return true;
    }
};

class AnimatorTest : public WorldFixture
{
protected:
    AnimatorTest()
    {
        model = &world.CreateObject("Model");
        arm = &GameObject::Create("Arm", &model->GetTransform());
        arm->GetTransform().SetLocalPosition({0.0f, 1.0f, 2.0f});
        hand = &GameObject::Create("Hand", &arm->GetTransform());
        badge = &GameObject::Create("Badge", &model->GetTransform());
        image = &badge->AddComponent<Image>();
        image->color.a = 0.8f;
        image->fillAmount = 0.5f;
        animator = &model->AddComponent<Animator>();
        model->AddComponent<EventLog>().calls = &calls;
        Step();
    }

    GameObject* model = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    GameObject* badge = nullptr;
    Image* image = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> calls;  // by the model's EventLog
};

// ---- Parameters ----------------------------------------------------------------------------

TEST_F(AnimatorTest, UnknownOrMisspeltParameterWarnsOnceAndChangesNothing)
{
    animator->AddBool("isRun");
    animator->AddTrigger("attack");
    Log::StartCapture();

    animator->SetBool("IsRun", true);
    animator->SetBool("IsRun", true);
    animator->SetTrigger("Attack");

    EXPECT_FALSE(animator->GetBool("isRun"));
    EXPECT_FALSE(animator->IsTriggerSet("attack"));
    int warnings = 0;
    for (const LogEntry& entry : Log::Captured())
        warnings += entry.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(Log::CapturedContains("'IsRun'"));
    EXPECT_TRUE(Log::CapturedContains("'Attack'"));
    Log::StopCapture();
}

TEST_F(AnimatorTest, WithoutStatesEveryUpdateConsumesTheSetTriggers)
{
    animator->AddTrigger("attack");
    animator->SetTrigger("attack");
    EXPECT_TRUE(animator->IsTriggerSet("attack"));

    Step();
    EXPECT_FALSE(animator->IsTriggerSet("attack"));
    EXPECT_EQ(animator->TriggerFiredCount("attack"), 1);

    Step(3);
    EXPECT_EQ(animator->TriggerFiredCount("attack"), 1);
}

// ---- Transitions -----------------------------------------------------------------------------

// A tank-like machine: the base layer idles, runs while "isRun" and recoils on "attack" from
// any state; the panel layer shows on "show", hides on "hide" from any state and, once its
// clip has played, by itself while "autoHide".
class TransitionRulesTest : public AnimatorTest
{
protected:
    void SetUp() override
    {
        animator->AddBool("isRun");
        animator->AddBool("autoHide");
        animator->AddTrigger("attack");
        animator->AddTrigger("show");
        animator->AddTrigger("hide");

        animator->AddState("Idle", nullptr);
        animator->AddState("Run", Share(AnimationClip("Run", 1.0f, true)));
        animator->AddState("Recoil", Share(AnimationClip("Recoil", 0.25f)));
        animator->AddTransition({"Idle", "Run", {{"isRun", true}}});
        animator->AddTransition({"Run", "Idle", {{"isRun", false}}});
        animator->AddTransition({Animator::kAnyState, "Recoil", {{"attack"}}, {}, true});
        animator->AddTransition({"Recoil", "Idle", {}, 1.0f});

        panel = animator->AddLayer("Panel");
        animator->AddState("Hidden", nullptr, panel);
        animator->AddState("Shown", Share(AnimationClip("Shown", 0.5f)), panel);
        animator->AddTransition({"Hidden", "Shown", {{"show"}}});
        animator->AddTransition({Animator::kAnyState, "Hidden", {{"hide"}}});
        animator->AddTransition({"Shown", "Hidden", {{"autoHide", true}}, 1.0f});
    }

    int panel = 0;
};

enum class Act
{
    None,
    Trigger,
    Reset,
    BoolOn,
    BoolOff
};

struct ScriptStep
{
    Act act;
    const char* parameter;
    int frames;  // of kTick each, unless seconds is set
    const char* base;
    const char* panel;
    std::vector<const char*> setTriggers;  // the triggers still set afterwards
    double baseSeconds = -1.0;             // checked when not negative
    double seconds = 0.0;                  // one frame this long instead of `frames` ticks
};

struct TransitionCase
{
    const char* name;
    std::vector<ScriptStep> script;
    int attacksTaken;
};

void PrintTo(const TransitionCase& c, std::ostream* out)
{
    *out << c.name;
}

class TransitionTableTest : public TransitionRulesTest,
                            public testing::WithParamInterface<TransitionCase>
{};

TEST_P(TransitionTableTest, FollowsTheScript)
{
    const TransitionCase& c = GetParam();
    for (std::size_t i = 0; i < c.script.size(); ++i) {
        const ScriptStep& step = c.script[i];
        switch (step.act) {
        case Act::None:
            break;
        case Act::Trigger:
            animator->SetTrigger(step.parameter);
            break;
        case Act::Reset:
            animator->ResetTrigger(step.parameter);
            break;
        case Act::BoolOn:
            animator->SetBool(step.parameter, true);
            break;
        case Act::BoolOff:
            animator->SetBool(step.parameter, false);
            break;
        }
        if (step.seconds > 0.0)
            Step(1, step.seconds);
        else
            Step(step.frames, kTick);
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(animator->CurrentState(), step.base);
        EXPECT_EQ(animator->CurrentState(panel), step.panel);
        for (const char* trigger : {"attack", "show", "hide"}) {
            bool expected =
                std::find_if(step.setTriggers.begin(), step.setTriggers.end(), [&](const char* t) {
                    return std::string_view(t) == trigger;
                }) != step.setTriggers.end();
            EXPECT_EQ(animator->IsTriggerSet(trigger), expected) << trigger;
        }
        if (step.baseSeconds >= 0.0) {
            EXPECT_NEAR(animator->StateSeconds(), step.baseSeconds, 1e-6);
        }
    }
    EXPECT_EQ(animator->TriggerFiredCount("attack"), c.attacksTaken);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TransitionTableTest,
    testing::Values(
        TransitionCase{"TriggerIsConsumedOnceAndTheClipPlaysToItsExitTime",
                       {{Act::Trigger, "attack", 1, "Recoil", "Hidden", {}, kTick},
                        {Act::None, nullptr, 2, "Recoil", "Hidden", {}, 3 * kTick},
                        {Act::None, nullptr, 1, "Idle", "Hidden", {}, 0.0},
                        {Act::None, nullptr, 8, "Idle", "Hidden", {}}},
                       1},
        TransitionCase{"BoolTransitionsGoBothWays",
                       {{Act::BoolOn, "isRun", 1, "Run", "Hidden", {}},
                        {Act::None, nullptr, 20, "Run", "Hidden", {}},
                        {Act::BoolOff, "isRun", 1, "Idle", "Hidden", {}},
                        {Act::BoolOn, "isRun", 1, "Run", "Hidden", {}, kTick}},
                       0},
        TransitionCase{"AnyStateTransitionInterruptsAndMayRestartItsTarget",
                       {{Act::BoolOn, "isRun", 3, "Run", "Hidden", {}},
                        {Act::Trigger, "attack", 2, "Recoil", "Hidden", {}, 2 * kTick},
                        {Act::Trigger, "attack", 1, "Recoil", "Hidden", {}, kTick},
                        // Recoil ends and, "isRun" still on, Run follows at the same moment.
                        {Act::None, nullptr, 3, "Run", "Hidden", {}, 0.0}},
                       2},
        TransitionCase{"ALongFrameLeavesAtTheExitTimeAndSpendsTheRestInTheNextState",
                       {{Act::Trigger, "attack", 1, "Idle", "Hidden", {}, 0.3 - 0.25, 0.3}},
                       1},
        TransitionCase{"TriggerNoTransitionWantsStaysSetUntilOneDoes",
                       // Hidden is the target of the any-state "hide", which may not restart it.
                       {{Act::Trigger, "hide", 4, "Idle", "Hidden", {"hide"}},
                        {Act::Trigger, "show", 1, "Idle", "Shown", {"hide"}},
                        {Act::None, nullptr, 1, "Idle", "Hidden", {}}},
                       0},
        TransitionCase{"ResetTriggerWithdrawsIt",
                       {{Act::Trigger, "hide", 1, "Idle", "Hidden", {"hide"}},
                        {Act::Reset, "hide", 1, "Idle", "Hidden", {}},
                        {Act::Trigger, "show", 3, "Idle", "Shown", {}}},
                       0},
        TransitionCase{"ExitTimeWithAConditionWaitsForBoth",
                       {{Act::Trigger, "show", 16, "Idle", "Shown", {}},
                        {Act::BoolOn, "autoHide", 1, "Idle", "Hidden", {}}},
                       0},
        TransitionCase{"ExitTimeWithAConditionHeldLeavesWhenTheClipHasPlayed",
                       {{Act::BoolOn, "autoHide", 0, "Idle", "Hidden", {}},
                        {Act::Trigger, "show", 7, "Idle", "Shown", {}},
                        {Act::None, nullptr, 1, "Idle", "Hidden", {}}},
                       0}),
    [](const testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

TEST_F(TransitionRulesTest, TriggerSetInALaterComponentsUpdateActsInTheSameFrame)
{
    // Created after the Animator, so its Update runs after the Animator's own hooks would.
    struct Setter final : Component
    {
        Animator* animator = nullptr;
        void Update() override { animator->SetTrigger("attack"); }
    };
    Setter& setter = world.CreateObject("Setter").AddComponent<Setter>();
    setter.animator = animator;

    Step(1, kTick);

    EXPECT_EQ(animator->CurrentState(), "Recoil");
    EXPECT_NEAR(animator->StateSeconds(), kTick, 1e-6);
}

TEST_F(AnimatorTest, ATriggerIsTakenByTheFirstLayerThatWantsItOnly)
{
    animator->AddTrigger("go");
    animator->AddState("A", nullptr);
    animator->AddState("B", nullptr);
    int over = animator->AddLayer("Over");
    animator->AddState("C", nullptr, over);
    animator->AddState("D", nullptr, over);
    animator->AddTransition({"A", "B", {{"go"}}});
    animator->AddTransition({"C", "D", {{"go"}}});

    animator->SetTrigger("go");
    Step();
    EXPECT_EQ(animator->CurrentState(), "B");
    EXPECT_EQ(animator->CurrentState(over), "C");
    EXPECT_FALSE(animator->IsTriggerSet("go"));

    // B wants it no more, so the next layer gets it.
    animator->SetTrigger("go");
    Step();
    EXPECT_EQ(animator->CurrentState(), "B");
    EXPECT_EQ(animator->CurrentState(over), "D");
    EXPECT_EQ(animator->TriggerFiredCount("go"), 2);
}

TEST_F(AnimatorTest, TransitionWithoutConditionOrExitTimeIsAMistake)
{
    animator->AddState("A", nullptr);
    animator->AddState("B", nullptr);
    EXPECT_DEBUG_DEATH(animator->AddTransition({"A", "B"}), "condition or an exit time");
}

// ---- Clips -----------------------------------------------------------------------------------

// One second: the arm pulls back along Z from 2 to 1 and the hand turns 90 degrees about X,
// the badge fades to nothing and a registered float climbs from 0 to 10.
AnimationClip Reach(bool loop)
{
    AnimationClip clip("Reach", 1.0f, loop);
    clip.Animate("Arm", AnimatedProperty::PositionZ, Curve::Linear(2.0f, 1.0f))
        .Animate("Arm/Hand", AnimatedProperty::RotationX, Curve::Linear(0.0f, 90.0f))
        .Animate("Badge", AnimatedProperty::ImageAlpha, Curve::Linear(1.0f, 0.0f))
        .AnimateFloat("Glow", Curve::Linear(0.0f, 10.0f));
    return clip;
}

struct SampleCase
{
    const char* name;
    bool loop;
    int ticks;
    float clipTime;  // where the clip should stand
};

void PrintTo(const SampleCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClipSamplingTest : public AnimatorTest, public testing::WithParamInterface<SampleCase>
{};

TEST_P(ClipSamplingTest, PartsShowTheCurvesAtTheStatesTime)
{
    const SampleCase& c = GetParam();
    float glow = -1.0f;
    animator->AddFloatTarget("Glow", [&](float value) { glow = value; });
    animator->AddState("Reach", Share(Reach(c.loop)));

    Step(1, 0.0);  // enters the state at time 0
    Step(c.ticks, kTick);

    float t = c.clipTime;
    EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().z, 2.0f - t);
    EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().y, 1.0f) << "unanimated axis keeps rest";
    glm::quat expected = glm::angleAxis(glm::radians(90.0f * t), glm::vec3(1, 0, 0));
    EXPECT_NEAR(glm::abs(glm::dot(hand->GetTransform().LocalRotation(), expected)), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f - t);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f) << "unanimated fill keeps rest";
    EXPECT_FLOAT_EQ(glow, 10.0f * t);
}

INSTANTIATE_TEST_SUITE_P(Times, ClipSamplingTest,
                         testing::Values(SampleCase{"Start", false, 0, 0.0f},
                                         SampleCase{"Quarter", false, 4, 0.25f},
                                         SampleCase{"ThreeQuarters", false, 12, 0.75f},
                                         SampleCase{"HoldsItsEndOnceOver", false, 24, 1.0f},
                                         SampleCase{"LoopStartsOver", true, 20, 0.25f},
                                         SampleCase{"LoopSecondTimeRound", true, 28, 0.75f}),
                         [](const testing::TestParamInfo<SampleCase>& info) {
                             return info.param.name;
                         });

TEST_F(AnimatorTest, LeavingAClipReturnsItsPartsToTheirRestPose)
{
    animator->AddBool("reach");
    animator->AddFloatTarget("Glow", [](float) {});
    animator->AddState("Rest", nullptr);
    animator->AddState("Reach", Share(Reach(false)));
    animator->AddTransition({"Rest", "Reach", {{"reach", true}}});
    animator->AddTransition({"Reach", "Rest", {{"reach", false}}});
    glm::quat handRest = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    hand->GetTransform().SetLocalRotation(handRest);

    animator->SetBool("reach", true);
    Step(8, kTick);
    ASSERT_FLOAT_EQ(arm->GetTransform().LocalPosition().z, 1.5f);
    ASSERT_FLOAT_EQ(image->color.a, 0.5f);
    // Turns come on top of the rest rotation.
    glm::quat turned = handRest * glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    EXPECT_NEAR(glm::abs(glm::dot(hand->GetTransform().LocalRotation(), turned)), 1.0f, 1e-6f);

    animator->SetBool("reach", false);
    Step();

    EXPECT_EQ(arm->GetTransform().LocalPosition(), glm::vec3(0.0f, 1.0f, 2.0f));
    EXPECT_NEAR(glm::abs(glm::dot(hand->GetTransform().LocalRotation(), handRest)), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
}

TEST_F(AnimatorTest, LayersAnimateTogetherAndALaterLayerWinsAProperty)
{
    AnimationClip lift("Lift", 1.0f);
    lift.Animate("Arm", AnimatedProperty::PositionY, Curve::Constant(5.0f))
        .Animate("Arm", AnimatedProperty::PositionZ, Curve::Constant(7.0f));
    AnimationClip push("Push", 1.0f);
    push.Animate("Arm", AnimatedProperty::PositionZ, Curve::Constant(-3.0f))
        .Animate("Arm", AnimatedProperty::Scale, Curve::Constant(2.0f));
    animator->AddState("Lift", Share(std::move(lift)));
    animator->AddState("Push", Share(std::move(push)), animator->AddLayer("Over"));

    Step();

    EXPECT_EQ(arm->GetTransform().LocalPosition(), glm::vec3(0.0f, 5.0f, -3.0f));
    EXPECT_EQ(arm->GetTransform().LocalScale(), glm::vec3(2.0f));
}

TEST_F(AnimatorTest, MissingPartOrFloatTargetWarnsOnceAndTheRestStillPlays)
{
    AnimationClip clip("Clip", 1.0f);
    clip.Animate("Leg", AnimatedProperty::PositionX, Curve::Constant(1.0f))
        .Animate("Arm", AnimatedProperty::ImageFill, Curve::Constant(1.0f))
        .AnimateFloat("Nothing", Curve::Constant(1.0f))
        .Animate("Arm", AnimatedProperty::PositionX, Curve::Constant(4.0f));
    animator->AddState("Clip", Share(std::move(clip)));
    Log::StartCapture();

    Step(3);

    EXPECT_EQ(arm->GetTransform().LocalPosition().x, 4.0f);
    EXPECT_TRUE(Log::CapturedContains("no part 'Leg'"));
    EXPECT_TRUE(Log::CapturedContains("no Image on part 'Arm'"));
    EXPECT_TRUE(Log::CapturedContains("no float target 'Nothing'"));
    EXPECT_EQ(Log::Captured().size(), 3u);
    Log::StopCapture();
}

// ---- Events ----------------------------------------------------------------------------------

struct EventCase
{
    const char* name;
    bool loop;
    int frames;
    double frameSeconds;
    int starts;  // calls of the event at time 0
    int hits;    // calls of the event at 0.3 s
};

void PrintTo(const EventCase& c, std::ostream* out)
{
    *out << c.name;
}

class EventCountTest : public AnimatorTest, public testing::WithParamInterface<EventCase>
{};

TEST_P(EventCountTest, EventsAreCalledOncePerPassOfTheirTime)
{
    const EventCase& c = GetParam();
    AnimationClip clip("Swing", 1.0f, c.loop);
    clip.AddEvent(0.3f, "Hit").AddEvent(0.0f, "Start");
    animator->AddState("Swing", Share(std::move(clip)));

    Step(c.frames, c.frameSeconds);

    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start"), c.starts);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hit"), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, EventCountTest,
    testing::Values(EventCase{"BeforeItsTime", false, 17, 1.0 / 60.0, 1, 0},
                    EventCase{"AtItsTime", false, 18, 1.0 / 60.0, 1, 1},
                    EventCase{"OnceForAClipThatIsOver", false, 180, 1.0 / 60.0, 1, 1},
                    EventCase{"AFrameJumpsPastIt", false, 1, 1.0 / 3.0, 1, 1},
                    EventCase{"OncePerLoop", true, 150, 1.0 / 60.0, 3, 3},
                    EventCase{"OncePerLoopInLongFrames", true, 9, 1.0 / 3.0, 4, 3}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, ALongFrameCallsEveryPassedEventInTimeOrder)
{
    AnimationClip clip("Tick", 0.2f, true);
    clip.AddEvent(0.15f, "Tock").AddEvent(0.05f, "Tick");
    animator->AddState("Tick", Share(std::move(clip)));

    Step(1, 1.0 / 3.0);

    EXPECT_THAT(calls, ElementsAre("Tick", "Tock", "Tick"));
}

TEST_F(AnimatorTest, EventsAtTheExitTimeComeBeforeTheNextStatesStart)
{
    animator->AddTrigger("go");
    AnimationClip first("First", 0.25f);
    first.AddEvent(0.25f, "FirstEnds");
    AnimationClip second("Second", 1.0f);
    second.AddEvent(0.0f, "SecondStarts").AddEvent(0.1f, "SecondGoes");
    animator->AddState("Wait", nullptr);
    animator->AddState("First", Share(std::move(first)));
    animator->AddState("Second", Share(std::move(second)));
    animator->AddTransition({"Wait", "First", {{"go"}}});
    animator->AddTransition({"First", "Second", {}, 1.0f});

    animator->SetTrigger("go");
    Step(1, 0.3);

    EXPECT_THAT(calls, ElementsAre("FirstEnds", "SecondStarts"));
    Step(1, 0.05);
    EXPECT_THAT(calls, ElementsAre("FirstEnds", "SecondStarts", "SecondGoes"));
}

TEST_F(AnimatorTest, RegisteredHandlerAndReceiversBothTakeAnEventAndUnknownOnesWarnOnce)
{
    int handled = 0;
    animator->AddEventHandler("Hit", [&] { ++handled; });
    AnimationClip clip("Swing", 0.5f, true);
    clip.AddEvent(0.25f, "Hit").AddEvent(0.4f, "unknown");
    animator->AddState("Swing", Share(std::move(clip)));
    Log::StartCapture();

    Step(16, kTick);

    EXPECT_EQ(handled, 2);
    EXPECT_THAT(calls, ElementsAre("Hit", "Hit"));
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::CapturedContains("no receiver for the event 'unknown'"));
    Log::StopCapture();
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectEndsTheUpdate)
{
    AnimationClip clip("Swing", 1.0f, true);
    clip.AddEvent(0.1f, "Die").AddEvent(0.2f, "After");
    animator->AddState("Swing", Share(std::move(clip)));
    model->GetComponent<EventLog>()->onEvent = [&](std::string_view operation) {
        if (operation == "Die")
            world.Destroy(*model);
    };

    Step(1, 1.0 / 3.0);

    EXPECT_THAT(calls, ElementsAre("Die"));
}

}  // namespace
}  // namespace spinshot
