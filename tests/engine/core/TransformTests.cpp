/*
 * Checks how local and world poses relate along a chain of Transforms: composing, writing a world
 * pose back, reparenting, rotating in either space, converting points and querying the hierarchy.
 * Tests that use the parent and child from SetUp get an offset, a turn and a scale at once, so a
 * wrong multiplication order gives a wrong number. Near and SameRotation compare within a
 * tolerance.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

using math::NearlyEqual;
using math::Yaw;

// Loose enough for a few float matrix products, tight enough to catch a wrong axis or order.
bool Near(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(a - b) < 1e-4f;
}

// A quaternion and its negative describe the same rotation but have a dot product of -1, hence the
// abs. Both arguments must have unit length.
bool SameRotation(const glm::quat& a, const glm::quat& b)
{
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

// Spells out a vector for failure messages, since Near returns a bare bool that says nothing about
// the values.
std::string Show(const glm::vec3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// Supplies a child whose world position can be worked out by hand: the scale makes (0, 0, 1) into
// (0, 0, 2), the turn sends that to (2, 0, 0), and the parent's position moves it to (12, 0, 0).
class TransformTest : public WorldFixture
{
protected:
    // parent at (10, 0, 0), turned 90 degrees to the right, scaled 2; child one unit ahead of it.
    void SetUp() override
    {
        parent = &world.CreateObject("parent").GetTransform();
        parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent->SetLocalRotation(Yaw(90.0f));
        parent->SetLocalScale(glm::vec3(2.0f));
        child = &GameObject::Create("child", parent).GetTransform();
        child->SetLocalPosition({0.0f, 0.0f, 1.0f});
    }

    // Not owned here: both point into objects created in the fixture's world.
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesTheParentChain)
{
    EXPECT_TRUE(Near(child->Position(), {12.0f, 0.0f, 0.0f})) << Show(child->Position());
    EXPECT_TRUE(SameRotation(child->Rotation(), Yaw(90.0f)));
    EXPECT_TRUE(Near(child->LossyScale(), glm::vec3(2.0f)));

    Transform& grandchild = GameObject::Create("grandchild", child).GetTransform();
    grandchild.SetLocalRotation(Yaw(90.0f));
    grandchild.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // One unit along the child's right (world -Z), doubled by the parent's scale.
    EXPECT_TRUE(Near(grandchild.Position(), {12.0f, 0.0f, -2.0f})) << Show(grandchild.Position());
    // The two quarter turns add up to 180 degrees, so forward ends at world -Z.
    EXPECT_TRUE(SameRotation(grandchild.Rotation(), Yaw(180.0f)));
    EXPECT_TRUE(Near(grandchild.Forward(), {0.0f, 0.0f, -1.0f}));
}

TEST_F(TransformTest, SettingTheWorldPoseUnderAParentWritesTheMatchingLocalPose)
{
    // The offset from the parent is (0, 4, -6). Undoing the 90 degree turn gives (6, 4, 0) and
    // undoing the scale gives the local (3, 2, 0) expected below. Likewise the local yaw is 30 -
    // 90 = -60.
    child->SetPosition({10.0f, 4.0f, -6.0f});
    child->SetRotation(Yaw(30.0f));

    EXPECT_TRUE(Near(child->Position(), {10.0f, 4.0f, -6.0f}));
    EXPECT_TRUE(SameRotation(child->Rotation(), Yaw(30.0f)));
    EXPECT_TRUE(Near(child->LocalPosition(), {3.0f, 2.0f, 0.0f})) << Show(child->LocalPosition());
    EXPECT_TRUE(SameRotation(child->LocalRotation(), Yaw(-60.0f)));
}

TEST_F(TransformTest, ReparentingKeepingTheWorldPoseLeavesTheObjectInPlace)
{
    Transform& other = world.CreateObject("other").GetTransform();
    other.SetLocalPosition({0.0f, 5.0f, 0.0f});
    other.SetLocalRotation(Yaw(-90.0f));

    // Staying in place means a new local pose. The offset (12, -5, 0) from other becomes (0, -5,
    // -12) once its turn is undone, and the local scale must take over the factor 2 that came from
    // the old parent.
    child->SetParent(&other, true);

    EXPECT_EQ(child->Parent(), &other);
    EXPECT_TRUE(Near(child->Position(), {12.0f, 0.0f, 0.0f})) << Show(child->Position());
    EXPECT_TRUE(SameRotation(child->Rotation(), Yaw(90.0f)));
    EXPECT_TRUE(Near(child->LossyScale(), glm::vec3(2.0f)));
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(other.ChildCount(), 1);
}

TEST_F(TransformTest, ReparentingWithoutKeepingTheWorldPoseKeepsTheLocalOne)
{
    Transform& other = world.CreateObject("other").GetTransform();
    other.SetLocalPosition({0.0f, 5.0f, 0.0f});

    // The local (0, 0, 1) is now read under other, which has no turn or scale, so the child jumps
    // from (12, 0, 0) to (0, 5, 1).
    child->SetParent(&other, false);

    EXPECT_TRUE(Near(child->LocalPosition(), {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(child->Position(), {0.0f, 5.0f, 1.0f}));
    EXPECT_TRUE(SameRotation(child->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));

    // The flag is left out here, and the default must keep the world pose: otherwise the child
    // would drop to its local (0, 0, 1).
    child->SetParent(nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(&child->Root(), child);
    EXPECT_TRUE(Near(child->Position(), {0.0f, 5.0f, 1.0f}));
}

TEST_F(TransformTest, RotatingAboutLocalUpFollowsTheObjectsOwnTilt)
{
    Transform& tilted = world.CreateObject("tilted").GetTransform();
    tilted.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), math::kRight));
    ASSERT_TRUE(Near(tilted.Up(), {0.0f, 0.0f, 1.0f}));

    // The tilt has put up at +Z and forward at -Y. Turning about the object's own up is therefore
    // a turn about world Z, which moves forward to +X and leaves up alone.
    tilted.Rotate(math::kUp, 90.0f, Space::Self);
    EXPECT_TRUE(Near(tilted.Forward(), {1.0f, 0.0f, 0.0f})) << Show(tilted.Forward());
    EXPECT_TRUE(Near(tilted.Up(), {0.0f, 0.0f, 1.0f}));

    Transform& level = world.CreateObject("level").GetTransform();
    level.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), math::kRight));
    // The same tilt turned about world Y instead: forward lies along that axis and stays at -Y,
    // while up swings from +Z to +X.
    level.Rotate(math::kUp, 90.0f, Space::World);
    EXPECT_TRUE(Near(level.Forward(), {0.0f, -1.0f, 0.0f})) << Show(level.Forward());
    EXPECT_TRUE(Near(level.Up(), {1.0f, 0.0f, 0.0f})) << Show(level.Up());
}

TEST_F(TransformTest, PositiveYawTurnsForwardTowardsRight)
{
    Transform& turned = world.CreateObject("turned").GetTransform();
    // With no turn applied yet, the object's own up and world up coincide, so the result does not
    // depend on the default space.
    turned.Rotate(math::kUp, 90.0f);
    EXPECT_TRUE(Near(turned.Forward(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(turned.Right(), {0.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(Near(turned.Up(), {0.0f, 1.0f, 0.0f}));
}

TEST_F(TransformTest, TransformPointAndItsInverseRoundTripThroughTheChain)
{
    child->SetLocalRotation(Yaw(45.0f));
    // Uneven on purpose: a uniform scale commutes with a rotation and would hide an inverse that
    // undoes them in the wrong order.
    child->SetLocalScale({1.0f, 3.0f, 0.5f});
    const glm::vec3 local{0.5f, -2.0f, 4.0f};

    glm::vec3 worldPoint = child->TransformPoint(local);

    EXPECT_TRUE(Near(parent->TransformPoint({0.0f, 0.0f, 1.0f}), {12.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(child->TransformPoint({0.0f, 0.0f, 0.0f}), child->Position()));
    EXPECT_TRUE(Near(child->InverseTransformPoint(worldPoint), local))
        << Show(child->InverseTransformPoint(worldPoint));
    EXPECT_TRUE(Near(parent->InverseTransformPoint({12.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f}));
}

TEST_F(TransformTest, HierarchyQueriesFindChildrenByNameAndPlace)
{
    Transform& second = GameObject::Create("second", parent).GetTransform();
    // Two levels below parent, so IsChildOf and Root have to climb past second.
    Transform& deep = GameObject::Create("deep", &second).GetTransform();

    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(&parent->Child(1), &second);
    EXPECT_EQ(parent->Find("second"), &second);
    EXPECT_EQ(parent->Find("deep"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(second.SiblingIndex(), 1);
    EXPECT_TRUE(deep.IsChildOf(*parent));
    EXPECT_FALSE(parent->IsChildOf(deep));
    EXPECT_EQ(&deep.Root(), parent);
}

TEST_F(TransformTest, LocalRotationIsKeptNormalized)
{
    // Has length 2, so the setter itself must bring it to unit length.
    child->SetLocalRotation(glm::quat(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(glm::length(child->LocalRotation()), 1.0f);
}

using TransformDeathTest = TransformTest;

TEST_F(TransformDeathTest, ParentingToOwnDescendantAsserts)
{
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build";
#else
    // The new parent is a descendant, so the link would close a cycle. The death test matches
    // "loop" against the error output, so the assert's text must keep that word.
    EXPECT_DEATH(parent->SetParent(child), "loop");
#endif
}

}  // namespace
}  // namespace spinshot
