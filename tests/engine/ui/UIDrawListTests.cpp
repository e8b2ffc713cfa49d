/*
 * Builds small canvases of images, texts, masks and groups, gathers them into a UIDrawList and
 * checks the order, colour, clip and screen rect of the resulting items. The fixture turns the
 * gathered list into names, which the order test compares directly and the other tests use to find
 * a single item. Each lookup gathers afresh, so changes to the scene show at once; a frame has to
 * be stepped only where a component's Update supplies something to draw.
 */
#include "engine/ui/UIDrawList.h"

#include "engine/ui/Image.h"
#include "engine/ui/ImmediateLabels.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace spinshot::testing_ui {
namespace {

// Puts a label on the screen every frame.
class LabelMaker final : public Component
{
public:
    void Update() override { ImmediateLabels::Add("60 fps", {8, 8}, 20.0f, Color(1)); }
};

class UIDrawListTest : public UIFixture
{
protected:
    // Gives one name per item in list order, labels by their text since they are found through no
    // object. Item() uses positions in this result as indexes into the list, so a new kind needs a
    // case here that adds a name, or later items would be mismatched.
    std::vector<std::string> Drawn()
    {
        list.Gather();
        std::vector<std::string> names;
        for (const UIDrawItem& item : list.Items()) {
            switch (item.kind) {
            case UIDrawKind::Image:
                names.push_back(item.image->GetGameObject().name);
                break;
            case UIDrawKind::RawImage:
                names.push_back(item.rawImage->GetGameObject().name);
                break;
            case UIDrawKind::Text:
                names.push_back(item.text->GetGameObject().name);
                break;
            case UIDrawKind::Label:
                names.push_back(item.label->text);
                break;
            }
        }
        return names;
    }
    // The reference points into the list, which the next Drawn() or Item() call gathers again, so
    // use it before then. If two items share a name, the first drawn is returned.
    const UIDrawItem& Item(const std::string& name)
    {
        std::vector<std::string> names = Drawn();
        auto at = std::find(names.begin(), names.end(), name);
        // An ASSERT cannot be used in a function that returns a value, so a missing name carries
        // on to the bounds-checked at() below.
        EXPECT_NE(at, names.end()) << name << " is not drawn";
        return list.Items().at(static_cast<std::size_t>(at - names.begin()));
    }

    UIDrawList list;
};

TEST_F(UIDrawListTest, DrawsCanvasesBySortOrderThenTheHierarchyDepthFirstThenLabels)
{
    GameObject& top = MakeCanvas("Top");
    // Top is created first but sorted last, so drawing in creation order would fail the test.
    top.GetComponent<Canvas>()->sortOrder = 1;
    Box(top, "Back", {0, 0}, {500, 500}).AddComponent<Image>();
    GameObject& front = Box(top, "Front", {100, 100}, {400, 400});
    front.AddComponent<RawImage>();
    Box(front, "Caption", {0, 0}, {300, 50}).AddComponent<Text>();
    GameObject& bottom = MakeCanvas("Bottom");
    Box(bottom, "Under", {0, 0}, {1080, 1920}).AddComponent<Image>();
    Box(bottom, "Hidden", {0, 0}, {10, 10}).AddComponent<Image>().GetGameObject().SetActive(false);
    world.CreateObject("Labels").AddComponent<LabelMaker>();
    // Runs LabelMaker's Update, without which there would be no label to gather.
    Step();

    EXPECT_THAT(Drawn(), testing::ElementsAre("Under", "Back", "Front", "Caption", "60 fps"));

    // The hierarchy decides again after a change.
    front.GetTransform().SetParent(&bottom.GetTransform(), false);
    // Front takes Caption along and becomes Bottom's last child, so both now come after Under and
    // before everything on Top.
    EXPECT_THAT(Drawn(), testing::ElementsAre("Under", "Front", "Caption", "Back", "60 fps"));
}

TEST_F(UIDrawListTest, TheColourCarriesTheTintAndTheGroupsOpacity)
{
    GameObject& canvas = MakeCanvas();
    canvas.AddComponent<PanelGroup>().SetAlpha(0.5f);
    GameObject& panel = Box(canvas, "Panel", {0, 0}, {500, 500});
    panel.AddComponent<PanelGroup>().SetAlpha(0.5f);
    Image& image = Box(panel, "Image", {0, 0}, {100, 100}).AddComponent<Image>();
    image.color = Color(1.0f, 0.5f, 0.25f, 0.8f);
    image.tint = Color(0.5f, 1.0f, 1.0f, 1.0f);

    // Colour and tint multiply per channel, and both groups scale the alpha: 0.8 x 1 x 0.5 x 0.5 =
    // 0.2. Red is 1 x 0.5 = 0.5.
    EXPECT_EQ(Item("Image").color, Color(0.5f, 0.5f, 0.25f, 0.2f));

    // At zero opacity the image is left out of the list altogether, not listed with an alpha of 0.
    panel.GetComponent<PanelGroup>()->SetAlpha(0.0f);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(UIDrawListTest, ElementsBelowAMaskAreClippedToIt)
{
    GameObject& canvas = MakeCanvas();
    GameObject& viewport = Box(canvas, "Viewport", {100, 100}, {600, 400});
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<Image>();
    GameObject& inner = Box(viewport, "Inner", {50, 50}, {300, 200});
    inner.AddComponent<RectMask>();
    Box(inner, "Card", {-100, 0}, {400, 100}).AddComponent<Image>();
    Box(canvas, "Outside", {700, 700}, {800, 800}).AddComponent<Image>();

    EXPECT_TRUE(Item("Card").clipped);
    // Inner's corners are offset by the viewport's: 100 + 50 = 150 up to 100 + 300 = 400 across
    // and 100 + 200 = 300 down. That lies wholly inside the viewport, so the clip equals Inner's
    // own rect.
    EXPECT_EQ(Item("Card").clip, (Rect{{150, 150}, {400, 300}}));
    // The screen rect stays whole, from 150 - 100 = 50 to 150 + 400 = 550 across; clipping is
    // carried beside it, not cut into it.
    EXPECT_EQ(Item("Card").screenRect, (Rect{{50, 150}, {550, 250}}));
    // A mask also clips the image on its own object.
    EXPECT_EQ(Item("Viewport").clip, (Rect{{100, 100}, {600, 400}}));
    EXPECT_FALSE(Item("Outside").clipped);
}

TEST_F(UIDrawListTest, SizesFollowTheCanvasScale)
{
    // Twice kPortrait in both directions, where the other tests' boxes map one canvas unit to one
    // pixel.
    input.SetScreenSize({2160, 3840});
    Text& text = Box(MakeCanvas(), "Caption", {10, 20}, {310, 80}).AddComponent<Text>();
    text.fontSize = 40.0f;

    const UIDrawItem& item = Item("Caption");
    EXPECT_EQ(item.screenRect, (Rect{{20, 40}, {620, 160}}));
    EXPECT_EQ(item.pixelsPerUnit, glm::vec2(2.0f));
    // The font size stays in canvas units; whoever draws the item multiplies by pixelsPerUnit,
    // here 40 x 2 = 80 pixels.
    EXPECT_EQ(item.text->fontSize * item.pixelsPerUnit.y, 80.0f);
}

}  // namespace
}  // namespace spinshot::testing_ui
