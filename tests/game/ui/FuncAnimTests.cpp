// FuncAnim: DisableSelf switches its own object off, and a hide clip ending in a
// "DisableSelf" event closes its panel through the Animator, as the popup's "Hide" does.
#include "game/ui/FuncAnim.h"

#include "engine/animation/Animator.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace spinshot {
namespace {

constexpr float kHideSeconds = 0.5f;

class FuncAnimTest : public WorldFixture
{
protected:
    GameObject& panel = world.CreateObject("Popup");
    GameObject& child = GameObject::Create("OK", &panel.GetTransform());
    FuncAnim& func = panel.AddComponent<FuncAnim>();
};

TEST_F(FuncAnimTest, DisableSelfSwitchesOffItsObjectAndWhatIsUnderIt)
{
    GameObject& sibling = world.CreateObject("Other");
    func.DisableSelf();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(sibling.ActiveSelf());
}

TEST_F(FuncAnimTest, AHideClipEndingInTheEventClosesThePanel)
{
    auto hide = std::make_shared<AnimationClip>("Hide", kHideSeconds);
    hide->AddEvent(kHideSeconds, std::string(FuncAnim::kDisableSelf));
    Animator& animator = panel.AddComponent<Animator>();
    animator.AddTrigger("Hide");
    animator.AddState("Shown", nullptr);
    animator.AddState("Hiding", hide);
    animator.AddTransition({"Shown", "Hiding", {{"Hide"}}});
    Step(10);
    EXPECT_TRUE(panel.ActiveSelf());

    animator.SetTrigger("Hide");
    Step(static_cast<int>(kHideSeconds * 60.0f) - 3);
    EXPECT_TRUE(panel.ActiveSelf()) << "the panel stays until its clip ends";
    Step(6);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(FuncAnimTest, OtherEventsAreNotItsOwn)
{
    EXPECT_FALSE(func.OnAnimationEvent("Disable"));
    EXPECT_FALSE(func.OnAnimationEvent("disableself"));
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(func.OnAnimationEvent("DisableSelf"));
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace spinshot
