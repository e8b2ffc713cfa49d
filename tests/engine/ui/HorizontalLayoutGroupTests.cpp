#include "engine/ui/HorizontalLayoutGroup.h"

#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace spinshot::testing_ui {
namespace {

// A 300-unit row of five 40-unit icons 10 apart.
class HorizontalLayoutGroupTest : public UIFixture
{
protected:
    HorizontalLayoutGroupTest()
    {
        GameObject& row = Box(MakeCanvas(), "Row", {100, 100}, {400, 140});
        row.AddComponent<HorizontalLayoutGroup>().spacing = 10.0f;
        for (int i = 0; i < 5; ++i)
            icons.push_back(&Box(row, "Icon" + std::to_string(i), {0, 0}, {40, 40}));
    }

    // Screen x of each active icon's left edge, in child order.
    std::vector<float> Lefts() const
    {
        std::vector<float> lefts;
        for (GameObject* icon : icons)
            if (icon->ActiveSelf())
                lefts.push_back(icon->GetComponent<RectTransform>()->ScreenRect().min.x);
        return lefts;
    }

    std::vector<GameObject*> icons;
};

TEST_F(HorizontalLayoutGroupTest, ActiveChildrenSitCentredInARowAndHiddenOnesLeaveNoGap)
{
    Step();
    // 5 x 40 + 4 x 10 = 240 in 300: the row starts 30 in.
    EXPECT_EQ(Lefts(), (std::vector<float>{130, 180, 230, 280, 330}));
    icons[0]->SetActive(false);
    icons[3]->SetActive(false);
    icons[4]->SetActive(false);
    Step();
    // 2 x 40 + 10 = 90: 105 in.
    EXPECT_EQ(Lefts(), (std::vector<float>{205, 255}));
    icons[4]->SetActive(true);
    Step();
    EXPECT_EQ(Lefts(), (std::vector<float>{180, 230, 280}));
}

// An unchanged row is not laid out again: a child moved by hand stays where it was put.
TEST_F(HorizontalLayoutGroupTest, AFrameWithTheSameActiveChildrenPlacesNothing)
{
    Step();
    RectTransform& first = *icons[0]->GetComponent<RectTransform>();
    first.SetAnchoredPosition(first.AnchoredPosition() + glm::vec2(7.0f, 0.0f));
    Step(3);
    EXPECT_FLOAT_EQ(Lefts()[0], 137.0f);
    icons[2]->SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(Lefts()[0], 155.0f);  // 4 x 40 + 3 x 10 = 190 in 300
}

}  // namespace
}  // namespace spinshot::testing_ui
