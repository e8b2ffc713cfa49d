#include "engine/core/GameObject.h"

#include "engine/core/World.h"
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

class Marker : public Component
{};

class SpecialMarker final : public Marker
{};

class GameObjectTest : public WorldFixture
{
protected:
    // parent -> child, both recording, woken and started.
    void SetUp() override
    {
        parent = &world.CreateObject("parent");
        parent->AddComponent<HookRecorder>();
        child = &GameObject::Create("child", &parent->GetTransform());
        child->AddComponent<HookRecorder>();
        Step();
        HookRecorder::calls.clear();
    }

    static long CountOf(const std::string& call)
    {
        return std::count(HookRecorder::calls.begin(), HookRecorder::calls.end(), call);
    }

    // The object's calls other than FixedUpdate and LateUpdate.
    static std::vector<std::string> CallsOfObject(const std::string& name)
    {
        std::vector<std::string> found;
        for (const std::string& call : HookRecorder::CallsOf(
                 {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}))
            if (call.rfind(name + ".", 0) == 0)
                found.push_back(call);
        return found;
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(GameObjectTest, DeactivatingDisablesDownTheHierarchyAndSilencesIt)
{
    parent->SetActive(false);

    EXPECT_THAT(HookRecorder::calls, ElementsAre("parent.OnDisable", "child.OnDisable"));
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Step(5);
    EXPECT_THAT(HookRecorder::CallsOf({"Update", "FixedUpdate", "LateUpdate"}), IsEmpty());
}

TEST_F(GameObjectTest, ReactivatingEnablesAgainWithoutASecondAwakeOrStart)
{
    parent->SetActive(false);
    HookRecorder::calls.clear();

    parent->SetActive(true);
    Step();

    EXPECT_THAT(HookRecorder::CallsOf({"Awake", "OnEnable", "Start", "Update"}),
                ElementsAre("parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update"));
}

TEST_F(GameObjectTest, SettingTheSameStateAgainCallsNothing)
{
    parent->SetActive(true);
    child->SetActive(false);
    child->SetActive(false);
    EXPECT_THAT(HookRecorder::calls, ElementsAre("child.OnDisable"));
}

TEST_F(GameObjectTest, AChildSwitchedOffStaysOffWhenItsParentComesBack)
{
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    Step();

    EXPECT_THAT(
        HookRecorder::CallsOf({"OnEnable", "OnDisable", "Update"}),
        ElementsAre("child.OnDisable", "parent.OnDisable", "parent.OnEnable", "parent.Update"));
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(GameObjectTest, ComponentsAddedUnderAnInactiveParentWakeWhenItIsActivated)
{
    parent->SetActive(false);
    GameObject& late = GameObject::Create("late", &parent->GetTransform());
    late.AddComponent<HookRecorder>();
    EXPECT_EQ(CountOf("late.Awake"), 0);

    parent->SetActive(true);
    Step();

    EXPECT_THAT(HookRecorder::CallsOf({"Awake", "OnEnable", "Start"}),
                ElementsAre("parent.OnEnable", "child.OnEnable", "late.Awake", "late.OnEnable",
                            "late.Start"));
}

TEST_F(GameObjectTest, ObjectDeactivatedBeforeItsFirstFrameStartsOnceWhenBack)
{
    GameObject& fresh = world.CreateObject("fresh");
    fresh.AddComponent<HookRecorder>();
    fresh.SetActive(false);
    Step(2);
    EXPECT_EQ(CountOf("fresh.Start"), 0);

    fresh.SetActive(true);
    Step(2);

    EXPECT_EQ(CountOf("fresh.Start"), 1);
    EXPECT_EQ(CountOf("fresh.Update"), 2);
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveParentDeactivatesAndBackReactivates)
{
    GameObject& shelf = world.CreateObject("shelf");
    shelf.SetActive(false);
    GameObject& item = world.CreateObject("item");
    item.AddComponent<HookRecorder>();
    Step();
    HookRecorder::calls.clear();

    item.GetTransform().SetParent(&shelf.GetTransform());
    EXPECT_FALSE(item.ActiveInHierarchy());
    EXPECT_TRUE(item.ActiveSelf());
    Step();
    item.GetTransform().SetParent(nullptr);
    Step();

    EXPECT_THAT(CallsOfObject("item"),
                ElementsAre("item.OnDisable", "item.OnEnable", "item.Update"));
}

TEST_F(GameObjectTest, NeverWokenObjectMovedUnderAnActiveParentWakes)
{
    GameObject& shelf = world.CreateObject("shelf");
    shelf.SetActive(false);
    GameObject& item = GameObject::Create("item", &shelf.GetTransform());
    item.AddComponent<HookRecorder>();

    item.GetTransform().SetParent(&parent->GetTransform());

    EXPECT_THAT(HookRecorder::calls, ElementsAre("item.Awake", "item.OnEnable"));
}

// Switches its own object off as it wakes, as a panel that starts hidden does.
class HideOnAwake final : public Component
{
public:
    void Awake() override { GetGameObject().SetActive(false); }
};

TEST_F(GameObjectTest, ObjectHidingItselfInAwakeLeavesItsOtherComponentsAsleep)
{
    GameObject& panel = world.CreateObject("panel");
    panel.SetActive(false);
    panel.AddComponent<HideOnAwake>();
    panel.AddComponent<HookRecorder>();
    GameObject::Create("panelChild", &panel.GetTransform()).AddComponent<HookRecorder>();

    panel.SetActive(true);
    Step(2);

    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_THAT(CallsOfObject("panel"), IsEmpty());
    EXPECT_THAT(CallsOfObject("panelChild"), IsEmpty());
    panel.SetActive(true);
    Step();
    EXPECT_THAT(CallsOfObject("panel"),
                ElementsAre("panel.Awake", "panel.OnEnable", "panel.Start", "panel.Update"));
    EXPECT_THAT(CallsOfObject("panelChild"), ElementsAre("panelChild.Awake", "panelChild.OnEnable",
                                                         "panelChild.Start", "panelChild.Update"));
}

TEST_F(GameObjectTest, ToggledDuringUpdateItIsStillUpdatedOnceAFrame)
{
    // The toggler comes after its targets in the update order, and toggles itself too.
    GameObject& toggler = world.CreateObject("toggler");
    HookRecorder& recorder = toggler.AddComponent<HookRecorder>();
    Step();
    int toggles = 0;
    recorder.onHook = [&](std::string_view hook) {
        if (hook != "Update" || toggles >= 5)
            return;
        ++toggles;
        for (GameObject* target : {parent, &toggler}) {
            target->SetActive(false);
            target->SetActive(true);
        }
    };
    HookRecorder::calls.clear();

    Step();

    EXPECT_EQ(CountOf("parent.Update"), 1);
    EXPECT_EQ(CountOf("child.Update"), 1);
    EXPECT_EQ(CountOf("toggler.Update"), 1);
    EXPECT_EQ(CountOf("toggler.LateUpdate"), 1);
}

TEST_F(GameObjectTest, DestroyedObjectIgnoresSetActive)
{
    world.Destroy(*parent);
    HookRecorder::calls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_THAT(HookRecorder::calls, IsEmpty());
}

TEST_F(GameObjectTest, ComponentLookupsFindDerivedTypesAndRespectActivity)
{
    SpecialMarker& special = child->AddComponent<SpecialMarker>();
    GameObject& grandchild = GameObject::Create("grandchild", &child->GetTransform());
    Marker& plain = grandchild.AddComponent<Marker>();

    EXPECT_EQ(parent->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(child->GetComponent<Marker>(), &special);
    EXPECT_EQ(child->GetComponent<SpecialMarker>(), &special);
    EXPECT_EQ(grandchild.GetComponent<SpecialMarker>(), nullptr) << "a Marker is no SpecialMarker";
    EXPECT_EQ(grandchild.GetComponent<Marker>(), &plain);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(), &special);
    EXPECT_EQ(grandchild.GetComponentInChildren<SpecialMarker>(), nullptr);
    std::vector<Marker*> all;
    parent->GetComponentsInChildren(all);
    EXPECT_THAT(all, ElementsAre(&special, &plain));

    child->SetActive(false);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(true), &special);
    all.clear();
    parent->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);

    world.Destroy(special);
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr) << "a destroyed component is still found";
}

TEST_F(GameObjectTest, TagsCompareExactly)
{
    EXPECT_TRUE(parent->CompareTag("Untagged"));
    parent->tag = "Player";
    EXPECT_TRUE(parent->CompareTag("Player"));
    EXPECT_FALSE(parent->CompareTag("player"));
}

}  // namespace
}  // namespace spinshot
