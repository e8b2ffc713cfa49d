/*
 * Lays out the records card in code and connects it to the objects that drive it. Build makes the
 * hidden panel first, then the card with its crown, title and close button, and passes the card to
 * BuildTiles. That function creates one tile per record and stores handles to its two texts in the
 * RecordsView, so the view can reach them by record index. Build finally gives the UIController
 * handles to the group and the view, and the close button calls back into that controller. Sizes
 * are canvas units with y growing downwards, and negative offsets pull an edge in from the right
 * or bottom.
 */
#include "game/scenes/RecordsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/InterfaceSettings.h"
#include "game/settings/RecordsSettings.h"
#include "game/ui/RecordsView.h"
#include "game/ui/UIController.h"

#include <array>
#include <string>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units. The card stays under 900 units tall with the crown over its top edge, for
// landscape screens, whose canvas is about 1080 units high.
constexpr glm::vec2 kCardHalf{400.0f, 410.0f};
constexpr glm::vec2 kCardCentre{0.0f, 30.0f};  // below the screen's middle: the crown sits above
constexpr float kCardCorner = 56.0f;
constexpr float kCrownSize = 128.0f;  // its disc, centred on the card's top edge
constexpr float kCrownIconSize = 76.0f;
constexpr float kTitleTop = 70.0f;  // from the card's top edge
constexpr float kTitleHeight = 80.0f;
constexpr float kTitleSize = 64.0f;
constexpr float kCloseSize = 96.0f;
constexpr float kCloseInset = 24.0f;
constexpr float kTilesTop = 170.0f;
constexpr float kTilesSide = 30.0f;
constexpr float kTilesBottom = 30.0f;
constexpr float kTileGap = 20.0f;
constexpr int kColumns = 2;
constexpr float kTileCorner = 28.0f;
constexpr float kNumberSize = 56.0f;
constexpr float kNumberTop = 10.0f;
constexpr float kNumberHeight = 64.0f;
constexpr float kCaptionSize = 28.0f;  // two lines fit under the number
constexpr float kCaptionInset = 12.0f;
constexpr float kCaptionBottom = 6.0f;

// A name's position is its record index, the same index that picks the entry in view.tiles. These
// name the tile objects and are not shown as captions. A list shorter than kRecordCount would
// still compile and leave null names at the end.
constexpr std::array<const char*, RecordsView::kRecordCount> kTileNames{
    "BestLevel", "LevelsCompleted", "Shots",       "Hits",
    "Accuracy",  "BestStreak",      "CleanStages", "PlayTime"};

// Centres a square glyph of side `size` in the parent. Returns the image so that a caller can go
// on to its object, as the close button does.
Image& Glyph(GameObject& parent, const char* name, const std::string& characters, float size,
             const Color& color)
{
    GameObject& icon = UI::Child(parent, name);
    UI::Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec2(-0.5f * size), glm::vec2(0.5f * size));
    Image& image = UI::Shape(icon, ImageShape::Rectangle, color);
    image.sprite = std::string(Image::kGlyphSpritePrefix) + characters;
    return image;
}

void BuildTiles(GameObject& card, RecordsView& view, const RecordsSettings& records)
{
    GameObject& tiles = UI::Child(card, RecordsPanel::kTilesName);
    UI::Place(tiles, {0.0f, 0.0f}, {1.0f, 1.0f}, {kTilesSide, kTilesTop},
              {-kTilesSide, -kTilesBottom});
    // Division rounded up, so an odd last record still gets a row: eight records give 4 rows, nine
    // would give 5.
    constexpr int kRows = (RecordsView::kRecordCount + kColumns - 1) / kColumns;
    // Repeats in numbers the area that the insets above leave inside the card, so both must change
    // together: 800 - 60 = 740 wide and 820 - 170 - 30 = 620 high.
    glm::vec2 size{2.0f * kCardHalf.x - 2.0f * kTilesSide,
                   2.0f * kCardHalf.y - kTilesTop - kTilesBottom};
    // Gaps lie only between tiles, one fewer than the columns or rows. With eight records a tile
    // is (740 - 20) / 2 = 360 wide and (620 - 60) / 4 = 140 high.
    glm::vec2 tile{(size.x - (kColumns - 1) * kTileGap) / kColumns,
                   (size.y - (kRows - 1) * kTileGap) / kRows};
    for (int i = 0; i < RecordsView::kRecordCount; ++i) {
        // Fills row by row. The division must stay in integers until the cast: record 5 is column
        // 1, row 2, so its corner is (380, 320).
        glm::vec2 corner{static_cast<float>(i % kColumns) * (tile.x + kTileGap),
                         static_cast<float>(i / kColumns) * (tile.y + kTileGap)};
        GameObject& object = UI::Child(tiles, kTileNames[static_cast<std::size_t>(i)]);
        UI::Place(object, {0.0f, 0.0f}, {0.0f, 0.0f}, corner, corner + tile);
        UI::Shape(object, ImageShape::RoundedRectangle, records.tileColor).cornerRadius =
            kTileCorner;

        GameObject& number = UI::Child(object, "Number");
        UI::Place(number, {0.0f, 0.0f}, {1.0f, 0.0f}, {kCaptionInset, kNumberTop},
                  {-kCaptionInset, kNumberTop + kNumberHeight});
        Text& numberText = UI::Label(number, "0", kNumberSize, records.numberColor);
        numberText.font = FontFace::Display;
        numberText.wordWrap = false;
        GameObject& caption = UI::Child(object, "Caption");
        // Starts where the number's box ends, at 74, and stops 6 above the tile's foot, which
        // leaves 60 of the 140 units for the words.
        UI::Place(caption, {0.0f, 0.0f}, {1.0f, 1.0f}, {kCaptionInset, kNumberTop + kNumberHeight},
                  {-kCaptionInset, -kCaptionBottom});
        Text& captionText = UI::Label(caption, "", kCaptionSize, records.captionColor);
        captionText.verticalAlignment = VerticalAlignment::Top;

        RecordsView::Tile& wired = view.tiles[static_cast<std::size_t>(i)];
        wired.number = Handle<Text>(numberText);
        wired.caption = Handle<Text>(captionText);
    }
}

}  // namespace

PanelGroup& RecordsPanel::Build(GameObject& canvas, UIController& controller,
                                const InterfaceSettings& ui, const RecordsSettings& records)
{
    // Over the whole screen and a raycast target, so nothing fires below it while it shows;
    // hidden until a fade brings it in.
    GameObject& panel = UI::DimPanel(canvas, kPanelName, ui.dimColor);
    PanelGroup& group = UI::HiddenGroup(panel);

    GameObject& card = UI::Child(panel, kCardName);
    const glm::vec2 middle{0.5f, 0.5f};
    // The card runs from -380 to 440 about the screen's middle. The crown reaches 64 higher, to
    // -444, so the two together look centred.
    UI::Place(card, middle, middle, kCardCentre - kCardHalf, kCardCentre + kCardHalf);
    UI::Shape(card, ImageShape::RoundedRectangle, ui.panelColor).cornerRadius = kCardCorner;

    GameObject& crown = UI::Child(card, "Crown");
    UI::Place(crown, {0.5f, 0.0f}, {0.5f, 0.0f}, glm::vec2(-0.5f * kCrownSize),
              glm::vec2(0.5f * kCrownSize));
    UI::Shape(crown, ImageShape::Circle, records.badgeColor);
    Glyph(crown, "Icon", ui.icons.spare, kCrownIconSize, ui.iconColor);

    GameObject& title = UI::Child(card, "Title");
    // The close button takes 24 + 96 units at the right and overlaps the title's height. Insetting
    // both sides equally by 144 clears it and keeps the title centred on the card.
    UI::Place(title, {0.0f, 0.0f}, {1.0f, 0.0f}, {kCloseSize + 2.0f * kCloseInset, kTitleTop},
              {-kCloseSize - 2.0f * kCloseInset, kTitleTop + kTitleHeight});
    UI::Label(title, records.title, kTitleSize, ui.textColor).font = FontFace::Display;

    GameObject& close = UI::Child(card, kCloseButtonName);
    UI::Place(close, {1.0f, 0.0f}, {1.0f, 0.0f}, {-kCloseSize - kCloseInset, kCloseInset},
              {-kCloseInset, kCloseInset + kCloseSize});
    Button& button = UI::MakeButton(close, ImageShape::Circle, ui.buttonColor);
    UI::PressEffect(
        Glyph(close, "Icon", ui.icons.close, 0.5f * kCloseSize, ui.iconColor).GetGameObject(),
        button);
    UI::Squash(button, ui.press);
    // The listener keeps a handle and tests it on each press, so a press does nothing once the
    // handle is empty.
    Handle<UIController> self(controller);
    button.onClick.AddSceneListener([self] {
        if (self)
            self->CloseRecords();
    });

    RecordsView& view = panel.AddComponent<RecordsView>();
    view.texts = records;
    BuildTiles(card, view, records);
    controller.recordsGroup = Handle<PanelGroup>(group);
    controller.recordsView = Handle<RecordsView>(view);
    return group;
}

}  // namespace spinshot
