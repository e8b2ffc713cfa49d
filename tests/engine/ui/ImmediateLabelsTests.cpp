/*
 * Checks that labels added during a frame can be read after it, in the order they were added, and
 * are gone once a frame adds none. A component adds two labels on each update, and the test steps
 * the world and reads the list.
 */
#include "engine/ui/ImmediateLabels.h"

#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot {
namespace {

// Shows a frame counter while enabled, as a frame-rate display would.
class CounterLabel final : public Component
{
public:
    int shown = 0;

    void Update() override
    {
        ImmediateLabels::Add("frame " + std::to_string(++shown), {10, 20}, 24.0f,
                             Color(1, 1, 0, 1));
        ImmediateLabels::Add("second", {10, 50}, 18.0f, Color(1));
    }
};

class ImmediateLabelsTest : public WorldFixture
{
protected:
    CounterLabel& counter = world.CreateObject("Counter").AddComponent<CounterLabel>();
};

TEST_F(ImmediateLabelsTest, AFramesLabelsAreThatFramesOnly)
{
    // Three updates add six labels, but just the last frame's two may remain.
    Step(3);
    auto labels = ImmediateLabels::ThisFrame();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "frame 3");
    EXPECT_EQ(labels[0].position, glm::vec2(10, 20));
    EXPECT_EQ(labels[0].fontSize, 24.0f);
    EXPECT_EQ(labels[0].color, Color(1, 1, 0, 1));
    EXPECT_EQ(labels[1].text, "second");

    // A disabled component gets no Update, so the list must empty without a new Add to replace it.
    counter.SetEnabled(false);
    Step();
    EXPECT_TRUE(ImmediateLabels::ThisFrame().empty());
}

}  // namespace
}  // namespace spinshot
