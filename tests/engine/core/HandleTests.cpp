#include "engine/core/Handle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace spinshot {
namespace {

class Marker final : public Component
{};

using HandleTest = WorldFixture;

TEST_F(HandleTest, ReadsItsTargetUntilDestroyedThenNullAtOnce)
{
    GameObject& object = world.CreateObject("object");
    Marker& marker = object.AddComponent<Marker>();
    Handle<GameObject> objectHandle(object);
    Handle<Marker> markerHandle(marker);
    EXPECT_EQ(objectHandle.Get(), &object);
    EXPECT_EQ(markerHandle.Get(), &marker);
    EXPECT_EQ(&*objectHandle, &object);

    world.Destroy(object);

    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(markerHandle) << "a component's handle outlived its object";
    EXPECT_TRUE(objectHandle.WasSet());
    Step();
    EXPECT_FALSE(objectHandle);
}

TEST_F(HandleTest, ComponentHandleGoesNullWhenOnlyTheComponentIsDestroyed)
{
    GameObject& object = world.CreateObject("object");
    Handle<Marker> markerHandle(object.AddComponent<Marker>());
    world.Destroy(*markerHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_TRUE(Handle<GameObject>(object));
}

TEST_F(HandleTest, StaysNullWhenItsSlotGoesToANewObject)
{
    Handle<GameObject> old(world.CreateObject("old"));
    world.Destroy(*old);
    Step();
    for (int i = 0; i < 4; ++i)
        world.CreateObject("new").AddComponent<Marker>();
    EXPECT_FALSE(old);
}

TEST_F(HandleTest, EmptyHandlesReadNullAndCompareByTarget)
{
    Handle<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(empty.WasSet());
    EXPECT_EQ(Handle<GameObject>(nullptr).Get(), nullptr);

    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    EXPECT_TRUE(Handle<GameObject>(a) == Handle<GameObject>(&a));
    EXPECT_FALSE(Handle<GameObject>(a) == Handle<GameObject>(b));
}

TEST(HandleAcrossWorldsTest, HandleFromAnEarlierWorldReadsNullInTheNextOne)
{
    ManualClock clock;
    auto first = std::make_unique<World>(clock);
    GameObject& object = first->CreateObject("object");
    Handle<GameObject> objectHandle(object);
    Handle<Marker> markerHandle(object.AddComponent<Marker>());
    first.reset();
    EXPECT_FALSE(objectHandle) << "no world exists";

    World second(clock);
    // The new world hands out the same slots the old one did.
    GameObject& other = second.CreateObject("other");
    other.AddComponent<Marker>();
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_TRUE(Handle<GameObject>(other));
}

}  // namespace
}  // namespace spinshot
