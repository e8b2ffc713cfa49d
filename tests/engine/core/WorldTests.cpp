/*
 * Fixes the order in which World calls component hooks and the moments at which objects wake,
 * start, die and give way to a new scene. Many tests attach HookRecorder components, which log
 * entries such as "a.Update" to one shared list, drive frames with Step and compare the list;
 * onHook lets a test act from inside a hook. Objects wake on creation or when the outermost defer
 * scope ends, start before their first Update, and are freed at frame end, where scene loads
 * requested during a frame also happen. Tests clear the list where earlier entries would get in
 * the way.
 */
#include "engine/core/World.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/time/Time.h"
#include "tests/common/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace spinshot {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

using WorldTest = WorldFixture;

// Returns the component so that a test can set its onHook. The object's name becomes the prefix of
// its log entries, which is how the expected lists tell objects apart.
HookRecorder& AddRecorder(World& world, const std::string& name)
{
    return world.CreateObject(name).AddComponent<HookRecorder>();
}

// Matches whole entries, such as "self.Update", and adds up the calls of all recorders that share
// the name.
long CountOf(const std::string& call)
{
    return std::count(HookRecorder::calls.begin(), HookRecorder::calls.end(), call);
}

// Gives the position of the first match, or -1 if the call was never logged. Callers that compare
// positions should keep in mind that -1 sorts before every real entry.
std::ptrdiff_t IndexOf(const std::string& call)
{
    auto it = std::find(HookRecorder::calls.begin(), HookRecorder::calls.end(), call);
    return it == HookRecorder::calls.end() ? -1 : it - HookRecorder::calls.begin();
}

// Counts FixedUpdate calls and keeps the step length it read.
class FixedCounter final : public Component
{
public:
    int steps = 0;
    float stepSeconds = 0.0f;
    void FixedUpdate() override
    {
        ++steps;
        // Read inside the hook because DeltaTime is expected to report the fixed step there,
        // whatever the length of the frame.
        stepSeconds = Time::DeltaTime();
    }
};

// Overrides no hook, so it leaves nothing in the log. Tests use it as a type to search for, and
// value shows whether a component's state outlives a scene load.
class Marker final : public Component
{
public:
    int value = 0;
};

// Where the object stood when it woke.
class PoseProbe final : public Component
{
public:
    // These starting values match no expected pose, so an Awake that never ran fails the checks.
    // The zero quaternion has a dot product of 0 with any rotation and cannot pass SameRotation.
    glm::vec3 awakePosition{-1.0f};
    glm::quat awakeRotation{0.0f, 0.0f, 0.0f, 0.0f};
    Transform* awakeParent = nullptr;
    // Samples the world pose at the moment of waking. Checking just the final transform would miss
    // a pose that was applied after Awake.
    void Awake() override
    {
        awakePosition = GetTransform().Position();
        awakeRotation = GetTransform().Rotation();
        awakeParent = GetTransform().Parent();
    }
};

// Accepts a quaternion and its negative as equal, since both stand for one rotation. The arguments
// must have unit length.
bool SameRotation(const glm::quat& a, const glm::quat& b)
{
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST_F(WorldTest, ObjectCreatedOutsideAFrameWakesAtOnceAndStartsBeforeItsFirstUpdate)
{
    // No frame is running and no defer scope is open, so the hooks have already fired when
    // AddRecorder returns.
    AddRecorder(world, "a");
    EXPECT_THAT(HookRecorder::calls, ElementsAre("a.Awake", "a.OnEnable"));

    Step(2);

    EXPECT_THAT(HookRecorder::CallsOf({"Start", "Update", "LateUpdate"}),
                ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(WorldTest, DeferredBuildWakesInCreationOrderAfterTheWholeTreeAndStartsAfterEveryAwake)
{
    // Without this scope root would wake as soon as its recorder was added, before child existed.
    world.BeginDeferAwake();
    GameObject& root = world.CreateObject("root");
    root.AddComponent<HookRecorder>();
    GameObject::Create("child", &root.GetTransform()).AddComponent<HookRecorder>();
    AddRecorder(world, "other");
    EXPECT_THAT(HookRecorder::calls, IsEmpty());
    world.EndDeferAwake();

    // Awake and OnEnable come as a pair for each component, whereas Start runs for all three
    // objects before the first Update.
    EXPECT_THAT(HookRecorder::calls,
                ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                            "other.Awake", "other.OnEnable"));
    Step();
    EXPECT_THAT(HookRecorder::CallsOf({"Start", "Update"}),
                ElementsAre("root.Start", "child.Start", "other.Start", "root.Update",
                            "child.Update", "other.Update"));
}

TEST_F(WorldTest, NestedDeferScopesWakeOnlyWhenTheOutermostEnds)
{
    world.BeginDeferAwake();
    world.BeginDeferAwake();
    AddRecorder(world, "a");
    // Ending the inner scope must not release anything, so code that opens a scope of its own can
    // run inside a larger build.
    world.EndDeferAwake();
    EXPECT_THAT(HookRecorder::calls, IsEmpty());
    world.EndDeferAwake();
    EXPECT_THAT(HookRecorder::calls, ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(WorldTest, ObjectCreatedInUpdateWakesAtOnceAndStartsBeforeItsUpdateNextFrame)
{
    HookRecorder& spawner = AddRecorder(world, "spawner");
    // Gets the spawner's own Start out of the way before the log is cleared.
    Step();
    // Keeps the spawner from creating a second "late" when its Update runs again in the next
    // frame.
    bool spawned = false;
    spawner.onHook = [&](std::string_view hook) {
        if (hook == "Update" && !spawned) {
            spawned = true;
            AddRecorder(world, "late");
        }
    };
    HookRecorder::calls.clear();

    Step(2);

    EXPECT_THAT(HookRecorder::CallsOf({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}),
                ElementsAre("spawner.Update", "late.Awake", "late.OnEnable", "spawner.LateUpdate",
                            "late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate",
                            "late.LateUpdate"));
    // The list above leaves out FixedUpdate, because the test does not depend on a fixed step
    // falling into these frames. If one did, it must come after Start.
    std::ptrdiff_t firstFixed = IndexOf("late.FixedUpdate");
    if (firstFixed >= 0) {
        EXPECT_GT(firstFixed, IndexOf("late.Start")) << "FixedUpdate before Start";
    }
}

// One row of the table below: the frames to feed in and the number of FixedUpdate calls they must
// produce.
struct FixedStepCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* name;
    double frameSeconds;
    int frames;
    float timeScale;
    // Upper limit on the fixed steps of a single frame, however much game time that frame brings.
    int maxStepsPerFrame;
    int expectedSteps;
};

class WorldFixedStepTest : public WorldFixture, public testing::WithParamInterface<FixedStepCase>
{};

TEST_P(WorldFixedStepTest, FixedUpdateRunsOncePerFixedStepOfGameTime)
{
    const FixedStepCase& c = GetParam();
    world.maxFixedStepsPerFrame = c.maxStepsPerFrame;
    Time::SetTimeScale(c.timeScale);
    FixedCounter& counter = world.CreateObject("counter").AddComponent<FixedCounter>();
    Step(1, 0.0);  // Start comes after the fixed steps of the first frame

    Step(c.frames, c.frameSeconds);

    EXPECT_EQ(counter.steps, c.expectedSteps);
    // At time scale 0 no step runs and stepSeconds keeps its initial 0, so there is nothing to
    // compare.
    if (counter.steps > 0) {
        EXPECT_FLOAT_EQ(counter.stepSeconds, 0.02f) << "DeltaTime inside a fixed step";
    }
}

// Expected counts are game seconds divided by the 0.02 s step. Sixty frames of 1/60 s make 1 s, so
// 50 steps; ten of 0.05 s make 0.5 s, so 25; twenty of 0.02 s at half scale make 0.2 s, so 10. The
// single frames of 0.3 s and 0.1 s would need 15 and 5 steps, and their budgets cut them to 8 and
// 3.
INSTANTIATE_TEST_SUITE_P(
    Frames, WorldFixedStepTest,
    testing::Values(FixedStepCase{"SixtyFramesOfASixtiethMakeFiftySteps", 1.0 / 60.0, 60, 1.0f, 8,
                                  50},
                    FixedStepCase{"ShortFramesShareAStep", 0.01, 10, 1.0f, 8, 5},
                    FixedStepCase{"LongFramesRunSeveralSteps", 0.05, 10, 1.0f, 8, 25},
                    FixedStepCase{"OneLongFrameIsCappedAtTheBudget", 0.3, 1, 1.0f, 8, 8},
                    FixedStepCase{"TheBudgetIsSettable", 0.1, 1, 1.0f, 3, 3},
                    FixedStepCase{"HalfTimeScaleHalvesTheSteps", 0.02, 20, 0.5f, 8, 10},
                    FixedStepCase{"ZeroTimeScaleStopsThem", 0.02, 20, 0.0f, 8, 0}),
    [](const testing::TestParamInfo<FixedStepCase>& info) { return info.param.name; });

TEST_F(WorldTest, DestroyDisablesAtOnceAndFreesWithOnDestroyAtFrameEnd)
{
    HookRecorder& killer = AddRecorder(world, "killer");
    GameObject& victim = world.CreateObject("victim");
    victim.AddComponent<HookRecorder>();
    // The handle reads as empty once its object is destroyed, so it both shows the effect of
    // Destroy and keeps the hook from destroying the victim again.
    Handle<GameObject> victimHandle(victim);
    Step();
    killer.onHook = [&](std::string_view hook) {
        if (hook == "Update" && victimHandle) {
            world.Destroy(*victimHandle);
            EXPECT_FALSE(victimHandle) << "handle still set right after Destroy";
        }
    };
    HookRecorder::calls.clear();

    Step();

    // OnDisable is logged from inside Destroy, between the killer's Update and LateUpdate.
    // OnDestroy has to wait until the LateUpdate pass is over.
    EXPECT_THAT(
        HookRecorder::CallsOf({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
        ElementsAre("killer.Update", "victim.OnDisable", "killer.LateUpdate", "victim.OnDestroy"));
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(WorldTest, UpdateDestroyingAnEarlierAndALaterObjectCallsNeitherAgain)
{
    AddRecorder(world, "early");
    HookRecorder& killer = AddRecorder(world, "killer");
    AddRecorder(world, "late");
    Step();
    killer.onHook = [&](std::string_view hook) {
        if (hook != "Update")
            return;
        // Looks the objects up afresh on each call. In the second frame both are gone, so nothing
        // matches and nothing is destroyed twice.
        for (const char* name : {"early", "late"})
            for (HookRecorder* recorder : world.FindObjectsOfType<HookRecorder>())
                if (recorder->GetGameObject().name == name)
                    world.Destroy(recorder->GetGameObject());
    };
    HookRecorder::calls.clear();

    Step(2);

    // "early" has had its Update when the killer runs and "late" has not, so "late" must lose its
    // turn in the pass already under way. Neither may reach LateUpdate.
    EXPECT_THAT(HookRecorder::CallsOf({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
                ElementsAre("early.Update", "killer.Update", "early.OnDisable", "late.OnDisable",
                            "killer.LateUpdate", "early.OnDestroy", "late.OnDestroy",
                            "killer.Update", "killer.LateUpdate"));
    // Entries after the last free must all belong to the killer; rfind with position 0 is a prefix
    // test. If "late.OnDestroy" were missing, -1 + 1 would wrap to 0 and the whole list would be
    // checked.
    for (auto i = static_cast<std::size_t>(IndexOf("late.OnDestroy")) + 1;
         i < HookRecorder::calls.size(); ++i)
        EXPECT_EQ(HookRecorder::calls[i].rfind("killer.", 0), 0u) << HookRecorder::calls[i];
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(WorldTest, ComponentDestroyingItsOwnObjectInUpdateGetsNoFurtherHook)
{
    HookRecorder& self = AddRecorder(world, "self");
    // This second recorder logs under the same name, so a count of 2 below means one call for each
    // component.
    self.GetGameObject().AddComponent<HookRecorder>();
    Step();
    self.onHook = [&](std::string_view hook) {
        if (hook == "Update")
            world.Destroy(self.GetGameObject());
    };
    HookRecorder::calls.clear();

    Step(2);

    EXPECT_EQ(CountOf("self.Update"), 1) << "the second component must not update either";
    EXPECT_EQ(CountOf("self.LateUpdate"), 0);
    EXPECT_EQ(CountOf("self.OnDisable"), 2);
    EXPECT_EQ(CountOf("self.OnDestroy"), 2);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, ComponentDestroyingItselfLeavesTheOtherComponentsRunning)
{
    GameObject& object = world.CreateObject("object");
    HookRecorder& doomed = object.AddComponent<HookRecorder>();
    Marker& kept = object.AddComponent<Marker>();
    Step();
    // Passing the component rather than its object to Destroy must remove that component alone.
    doomed.onHook = [&](std::string_view hook) {
        if (hook == "Update")
            world.Destroy(doomed);
    };
    HookRecorder::calls.clear();

    Step(2);

    // The one Update is the call that asked for the removal; the second frame must add none.
    EXPECT_EQ(CountOf("object.Update"), 1);
    EXPECT_EQ(CountOf("object.OnDestroy"), 1);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<Marker>(), &kept);
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(WorldTest, DestroyInAwakeSkipsEnableAndTheComponentsNotYetAwake)
{
    world.BeginDeferAwake();
    GameObject& object = world.CreateObject("object");
    HookRecorder& first = object.AddComponent<HookRecorder>();
    // Setting the hook after AddComponent is in time only because the open defer scope holds Awake
    // back until EndDeferAwake.
    first.onHook = [&](std::string_view hook) {
        if (hook == "Awake")
            world.Destroy(object);
    };
    object.AddComponent<HookRecorder>();
    AddRecorder(world, "other");
    world.EndDeferAwake();

    // The object's second recorder never wakes. Since the first was never enabled, no OnDisable is
    // expected for it either.
    EXPECT_THAT(HookRecorder::calls, ElementsAre("object.Awake", "other.Awake", "other.OnEnable"));
    Step(2);
    // Two components share this name, yet a single OnDestroy is expected, matching the single
    // Awake.
    EXPECT_EQ(CountOf("object.OnDestroy"), 1);
    EXPECT_EQ(CountOf("object.Start"), 0);
    EXPECT_EQ(CountOf("object.Update"), 0);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(WorldTest, DestroyInStartSkipsTheUpdateAndTheStartsOfObjectsDestroyed)
{
    HookRecorder& first = AddRecorder(world, "first");
    GameObject& second = world.CreateObject("second");
    second.AddComponent<HookRecorder>();
    first.onHook = [&](std::string_view hook) {
        if (hook == "Start") {
            // At this point second has not had its Start and first has not had its Update, so
            // destroying both must cancel each of those pending calls.
            world.Destroy(second);
            world.Destroy(first.GetGameObject());
        }
    };
    HookRecorder::calls.clear();

    Step(2);

    // OnDisable and OnDestroy follow the order of the Destroy calls, second before first, and not
    // the order of creation.
    EXPECT_THAT(HookRecorder::CallsOf({"Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}),
                ElementsAre("first.Start", "second.OnDisable", "first.OnDisable",
                            "second.OnDestroy", "first.OnDestroy"));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, OnDestroyDestroyingAnotherObjectFreesItTheSameFrame)
{
    HookRecorder& first = AddRecorder(world, "first");
    GameObject& second = world.CreateObject("second");
    second.AddComponent<HookRecorder>();
    // This Destroy comes while the frame end is already freeing objects. Freeing must go on until
    // nothing is waiting; working through a list fixed at the start would leave second for a later
    // frame.
    first.onHook = [&](std::string_view hook) {
        if (hook == "OnDestroy")
            world.Destroy(second);
    };
    world.Destroy(first.GetGameObject());

    Step();

    EXPECT_EQ(CountOf("second.OnDestroy"), 1);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildrenInAFixedOrder)
{
    GameObject& parent = world.CreateObject("parent");
    parent.AddComponent<HookRecorder>();
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    child.AddComponent<HookRecorder>();
    GameObject::Create("grandchild", &child.GetTransform()).AddComponent<HookRecorder>();
    Handle<GameObject> childHandle(child);
    HookRecorder::calls.clear();

    world.Destroy(parent);
    // The child's handle is empty as soon as the parent is destroyed, without waiting for the
    // frame end.
    EXPECT_FALSE(childHandle);
    Step();

    // Disabling goes from the top of the tree down and freeing from the bottom up, so a parent's
    // OnDestroy comes after those of its descendants.
    EXPECT_THAT(HookRecorder::calls,
                ElementsAre("parent.OnDisable", "child.OnDisable", "grandchild.OnDisable",
                            "grandchild.OnDestroy", "child.OnDestroy", "parent.OnDestroy"));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(WorldTest, DestroyingAChildDetachesItFromItsLivingParent)
{
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    world.Destroy(child);
    Step();
    // Checked once the child has been freed: an entry left in the parent's list would refer to an
    // object that no longer exists.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

// One time scale, with frame counts on either side of the moment at which a delay of one game
// second runs out.
struct DelayedDestroyCase
{
    const char* name;
    float timeScale;
    int framesStillAlive;  // frames of 0.1 s after which the object must still exist
    int framesGone;        // and after which it must be gone
};

class WorldDelayedDestroyTest : public WorldFixture,
                                public testing::WithParamInterface<DelayedDestroyCase>
{};

TEST_P(WorldDelayedDestroyTest, DestroyWithADelayWaitsThatManyGameSeconds)
{
    const DelayedDestroyCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    GameObject& object = world.CreateObject("object");
    object.AddComponent<HookRecorder>();
    Handle<GameObject> handle(object);
    world.Destroy(object, 1.0f);

    Step(c.framesStillAlive, 0.1);
    EXPECT_TRUE(handle);
    // Unlike the immediate form, a delayed Destroy leaves the object enabled until its time comes.
    EXPECT_EQ(CountOf("object.OnDisable"), 0);
    // Runs just the remaining frames, so the total since Destroy equals framesGone.
    Step(c.framesGone - c.framesStillAlive, 0.1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(CountOf("object.OnDestroy"), 1);
}

// The delay is counted in scaled time. A 0.1 s frame brings 0.05 s at half scale, so one second
// takes 20 frames; at double scale it brings 0.2 s and takes 5.
INSTANTIATE_TEST_SUITE_P(Delays, WorldDelayedDestroyTest,
                         testing::Values(DelayedDestroyCase{"NormalTime", 1.0f, 9, 10},
                                         DelayedDestroyCase{"HalfTime", 0.5f, 19, 20},
                                         DelayedDestroyCase{"DoubleTime", 2.0f, 4, 5}),
                         [](const testing::TestParamInfo<DelayedDestroyCase>& info) {
                             return info.param.name;
                         });

TEST_F(WorldTest, DelayedDestroyNeverComesWhileTimeIsStopped)
{
    Time::SetTimeScale(0.0f);
    Handle<GameObject> handle(world.CreateObject("object"));
    world.Destroy(*handle, 0.5f);
    // A hundred frames bring 10 s of real time but no game time at scale 0, so even half a second
    // is never reached.
    Step(100, 0.1);
    EXPECT_TRUE(handle);
}

TEST_F(WorldTest, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless)
{
    GameObject& object = world.CreateObject("object");
    world.Destroy(object, 0.5f);
    // The object now has two destroys against it. This one frees it at the end of the next frame,
    // while the delayed one still has 0.4 s to go.
    world.Destroy(object);
    Step(1, 0.1);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // The freed slot goes to a new object; the stale delayed destroy must not hit it.
    Handle<GameObject> fresh(world.CreateObject("fresh"));
    // One second of frames takes the clock past the old 0.5 s mark while fresh is alive.
    Step(10, 0.1);
    EXPECT_TRUE(fresh);
}

TEST_F(WorldTest, FindObjectOfTypeSkipsInactiveAndDestroyedObjects)
{
    GameObject& inactive = world.CreateObject("inactive");
    inactive.AddComponent<Marker>();
    inactive.SetActive(false);
    GameObject& destroyed = world.CreateObject("destroyed");
    destroyed.AddComponent<Marker>();
    world.Destroy(destroyed);
    // No frame has run since Destroy, so the object has not reached the frame end that frees it,
    // yet the search must already pass over it.
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);

    GameObject& parent = world.CreateObject("parent");
    Marker& nested = GameObject::Create("nested", &parent.GetTransform()).AddComponent<Marker>();
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &nested);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
    // The nested object was not switched off itself; an inactive parent is enough to hide it from
    // the search.
    parent.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    inactive.SetActive(true);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), inactive.GetComponent<Marker>());
}

// Registers two scenes as build functions: Menu with one recorder, and Game with two objects. The
// first Game object looks for a Marker in its Awake, and that Marker is added further down in the
// same function. It can be found only if the whole scene is built before anything wakes.
class WorldSceneTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        world.RegisterScene("Menu",
                            [](World& w) { w.CreateObject("menu").AddComponent<HookRecorder>(); });
        world.RegisterScene("Game", [this](World& w) {
            HookRecorder& first = w.CreateObject("game1").AddComponent<HookRecorder>();
            // Relies on the load holding Awake back. If AddComponent woke the recorder at once,
            // this hook would be set too late and the flag would stay false.
            first.onHook = [this, &w](std::string_view hook) {
                if (hook == "Awake")
                    secondExistedAtFirstAwake = w.FindObjectOfType<Marker>() != nullptr;
            };
            GameObject& second = w.CreateObject("game2");
            second.AddComponent<Marker>();
            second.AddComponent<HookRecorder>();
        });
    }

    bool secondExistedAtFirstAwake = false;
};

TEST_F(WorldSceneTest, LoadSceneDuringAFrameHappensAtFrameEnd)
{
    world.LoadSceneNow("Menu");
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    HookRecorder* menu = world.FindObjectOfType<HookRecorder>();
    ASSERT_NE(menu, nullptr);
    // The raw pointer menu dangles once the old scene is freed, so the handle is what the test
    // asks after the load.
    Handle<HookRecorder> menuHandle(menu);
    // Lets the menu object have its Start before the recorded frame.
    Step();
    menu->onHook = [&](std::string_view hook) {
        if (hook == "Update") {
            world.LoadScene("Game");
            EXPECT_EQ(world.ActiveSceneName(), "Menu") << "loaded before the frame ended";
        }
    };
    HookRecorder::calls.clear();

    Step();

    EXPECT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_FALSE(menuHandle);
    // The old scene is fully disabled and destroyed before the first Awake of the new one, and all
    // of it comes after LateUpdate.
    EXPECT_THAT(HookRecorder::CallsOf(
                    {"Awake", "OnEnable", "Update", "LateUpdate", "OnDisable", "OnDestroy"}),
                ElementsAre("menu.Update", "menu.LateUpdate", "menu.OnDisable", "menu.OnDestroy",
                            "game1.Awake", "game1.OnEnable", "game2.Awake", "game2.OnEnable"));
    EXPECT_TRUE(secondExistedAtFirstAwake) << "the new scene woke before it was built";
    HookRecorder::calls.clear();
    // Objects built at the frame end get their Start in the following frame.
    Step();
    EXPECT_THAT(HookRecorder::CallsOf({"Start"}), ElementsAre("game1.Start", "game2.Start"));
}

TEST_F(WorldSceneTest, PersistentObjectsSurviveALoadWithTheirStateAndChildren)
{
    world.LoadSceneNow("Menu");
    GameObject& keeper = world.CreateObject("keeper");
    Marker& marker = keeper.AddComponent<Marker>();
    keeper.AddComponent<HookRecorder>();
    marker.value = 7;
    GameObject& child = GameObject::Create("keeperChild", &keeper.GetTransform());
    Handle<GameObject> childHandle(child);
    world.DontDestroyOnLoad(child);  // marks the root, as the root is what survives
    Step();
    HookRecorder::calls.clear();

    world.LoadScene("Game");
    // The first frame updates the keeper in the old scene and loads Game at its end; the second
    // updates it in the new scene. That makes the two Updates counted below.
    Step(2);

    EXPECT_TRUE(keeper.IsPersistent());
    EXPECT_TRUE(childHandle);
    // One Marker belongs to the keeper and the other to game2.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(keeper.GetComponent<Marker>(), &marker);
    EXPECT_EQ(marker.value, 7);
    // The load must leave the keeper alone: it is neither disabled and enabled again nor rebuilt.
    // Its own first hooks were cleared from the log before the load.
    for (const char* hook : {"keeper.Awake", "keeper.OnEnable", "keeper.Start", "keeper.OnDisable",
                             "keeper.OnDestroy"})
        EXPECT_EQ(CountOf(hook), 0) << hook;
    EXPECT_EQ(CountOf("keeper.Update"), 2);
    // Both ways of loading count, Menu through LoadSceneNow and Game through LoadScene.
    EXPECT_EQ(world.SceneLoadCount(), 2);
}

TEST_F(WorldSceneTest, LoadingAnUnknownSceneIsLoggedAndIgnored)
{
    world.LoadSceneNow("Menu");
    // Capturing spans the request and the frame after it, so the test does not depend on which of
    // the two writes the message.
    Log::StartCapture();
    world.LoadScene("Nowhere");
    Step();
    EXPECT_TRUE(Log::CapturedContains("Nowhere"));
    Log::StopCapture();
    EXPECT_EQ(world.ActiveSceneName(), "Menu");
    // The menu object must still be there, so the name has to be checked before the old scene is
    // torn down.
    EXPECT_NE(world.FindObjectOfType<HookRecorder>(), nullptr);
}

TEST_F(WorldSceneTest, DelayedDestroyOfAnUnloadedObjectIsDropped)
{
    world.LoadSceneNow("Menu");
    // The delay is set on an object of Menu, and the next line unloads that scene long before the
    // 0.5 s are up.
    world.Destroy(world.FindObjectOfType<HookRecorder>()->GetGameObject(), 0.5f);
    world.LoadSceneNow("Game");
    Step(10, 0.1);
    // Game brings two recorders. Both must remain after 1 s of frames, so the leftover delay has
    // hit neither.
    EXPECT_EQ(world.FindObjectsOfType<HookRecorder>().size(), 2u);
}

// Registers a two-level template whose root and barrel both record their pose on waking. The
// root's position is set last, after the components are attached, so a copy that woke while being
// built would record the wrong place.
class WorldTemplateTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        world.RegisterTemplate("Turret", [](World& w) -> GameObject& {
            GameObject& root = w.CreateObject("turret");
            root.AddComponent<PoseProbe>();
            root.AddComponent<HookRecorder>();
            GameObject& barrel = GameObject::Create("barrel", &root.GetTransform());
            barrel.GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
            barrel.AddComponent<PoseProbe>();
            barrel.AddComponent<HookRecorder>();
            root.GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
            return root;
        });
    }
};

TEST_F(WorldTemplateTest, InstantiateWakesTheCopyOncePlacedUnderItsParent)
{
    GameObject& base = world.CreateObject("base");
    base.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    base.GetTransform().SetRotation(math::Yaw(90.0f));
    // This is a world pose. The base stands at (10, 0, 0) with a quarter turn, yet the copy must
    // end up at exactly (1, 2, 3), so its local pose has to be derived from the parent's.
    glm::vec3 position{1.0f, 2.0f, 3.0f};
    glm::quat rotation = math::Yaw(-45.0f);

    GameObject& copy =
        world.Instantiate(world.GetTemplate("Turret"), position, rotation, &base.GetTransform());

    EXPECT_EQ(copy.GetTransform().Parent(), &base.GetTransform());
    EXPECT_TRUE(math::NearlyEqual(copy.GetTransform().Position(), position));
    EXPECT_TRUE(SameRotation(copy.GetTransform().Rotation(), rotation));
    const PoseProbe& probe = *copy.GetComponent<PoseProbe>();
    EXPECT_TRUE(math::NearlyEqual(probe.awakePosition, position));
    EXPECT_TRUE(SameRotation(probe.awakeRotation, rotation));
    EXPECT_EQ(probe.awakeParent, &base.GetTransform());
    GameObject& barrel = copy.GetTransform().Child(0).GetGameObject();
    // The barrel sits 2 units ahead of the root. Turned by -45 degrees that offset is about
    // (-1.41, 0, 1.41), which puts the barrel near (-0.41, 2, 4.41).
    glm::vec3 barrelAt = position + rotation * glm::vec3(0.0f, 0.0f, 2.0f);
    EXPECT_TRUE(math::NearlyEqual(barrel.GetComponent<PoseProbe>()->awakePosition, barrelAt));
    EXPECT_THAT(HookRecorder::calls,
                ElementsAre("turret.Awake", "turret.OnEnable", "barrel.Awake", "barrel.OnEnable"));
}

TEST_F(WorldTemplateTest, InstantiateWithoutAPoseKeepsTheRecipesLocalPlacement)
{
    GameObject& base = world.CreateObject("base");
    base.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});

    GameObject& copy = world.Instantiate(world.GetTemplate("Turret"), &base.GetTransform());

    // Without a pose argument the template's own (5, 0, 0) stays local, and the base adds its (0,
    // 1, 0).
    EXPECT_TRUE(math::NearlyEqual(copy.GetTransform().Position(), {5.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(
        math::NearlyEqual(copy.GetComponent<PoseProbe>()->awakePosition, {5.0f, 1.0f, 0.0f}));
}

TEST_F(WorldTemplateTest, EachInstantiateBuildsAFreshCopy)
{
    Template turret = world.GetTemplate("Turret");
    ASSERT_TRUE(turret.IsSet());
    EXPECT_EQ(turret.Name(), "Turret");
    EXPECT_TRUE(world.HasTemplate("Turret"));
    EXPECT_FALSE(world.HasTemplate("Tank"));

    // This free function is given no world, so it has to build in the current one; the count below
    // confirms that the copies land in this test's world.
    GameObject& first = Instantiate(turret, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    GameObject& second = Instantiate(turret, {0.0f, 0.0f, 9.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_NE(&first, &second);
    // Two copies of two objects each, a turret and its barrel. Looking the template up must not
    // add any.
    EXPECT_EQ(world.ObjectCount(), 4u);
    EXPECT_FLOAT_EQ(second.GetTransform().Position().z, 9.0f);
    EXPECT_FLOAT_EQ(first.GetTransform().Position().z, 0.0f);
}

TEST_F(WorldTemplateTest, InstantiateInUpdateStartsTheCopyNextFrame)
{
    HookRecorder& spawner = AddRecorder(world, "spawner");
    Step();
    spawner.onHook = [&](std::string_view hook) {
        // The count is 1 only while the spawner is alone. After one copy the world holds 3
        // objects, so the next Update creates nothing.
        if (hook == "Update" && world.ObjectCount() == 1)
            world.Instantiate(world.GetTemplate("Turret"));
    };
    HookRecorder::calls.clear();

    Step(2);

    EXPECT_THAT(HookRecorder::CallsOf({"Awake", "Start"}),
                ElementsAre("turret.Awake", "barrel.Awake", "turret.Start", "barrel.Start"));
    EXPECT_LT(IndexOf("spawner.LateUpdate"), IndexOf("turret.Start"));
    // One Update in two frames: the frame that creates the copy must not update it.
    EXPECT_EQ(CountOf("turret.Update"), 1);
}

// Worlds made and torn down by the test itself.
TEST(WorldLifetimeTest, TearingDownTheWorldDestroysEveryObjectPersistentOnesToo)
{
    // There is no fixture here, and the list is static, so entries of an earlier test could still
    // be in it.
    HookRecorder::calls.clear();
    {
        // Declared before the world so that it is destroyed after it. The world keeps reading this
        // clock, as Advance followed by RunFrame shows.
        ManualClock clock;
        World world(clock);
        EXPECT_EQ(&World::Current(), &world);
        world.CreateObject("plain").AddComponent<HookRecorder>();
        GameObject& kept = world.CreateObject("kept");
        kept.AddComponent<HookRecorder>();
        world.DontDestroyOnLoad(kept);
        clock.Advance(0.1);
        world.RunFrame();
        // Cleared as the last step inside the scope, so what the checks below see comes from the
        // world's destructor alone.
        HookRecorder::calls.clear();
    }
    EXPECT_FALSE(World::Exists());
    EXPECT_THAT(HookRecorder::calls, Contains("plain.OnDestroy"));
    EXPECT_THAT(HookRecorder::calls, Contains("kept.OnDestroy"));
    EXPECT_THAT(HookRecorder::calls, Not(Contains("plain.Update")));
}

TEST(WorldLifetimeTest, ObjectsCreatedWhileTheWorldIsTornDownAreTornDownToo)
{
    HookRecorder::calls.clear();
    {
        ManualClock clock;
        World world(clock);
        HookRecorder& spawner = world.CreateObject("spawner").AddComponent<HookRecorder>();
        // The world's destructor triggers this OnDisable, so the 64 objects appear in the middle
        // of the teardown. It must also pick up what is added while it runs, not just the objects
        // present when it began.
        spawner.onHook = [&world](std::string_view hook) {
            if (hook == "OnDisable")
                for (int i = 0; i < 64; ++i)
                    world.CreateObject("debris").AddComponent<HookRecorder>();
        };
    }
    EXPECT_EQ(
        std::count(HookRecorder::calls.begin(), HookRecorder::calls.end(), "debris.OnDestroy"), 64);
}

}  // namespace
}  // namespace spinshot
