#include "game/scenes/NextSkinStrip.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/LevelCompletePanel.h"
#include "game/scenes/ShopPanel.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/GameSettings.h"
#include "game/shop/NextSkinBar.h"
#include "game/shop/ShopStage.h"
#include "game/ui/UIController.h"

#include <cassert>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units, from the level-complete card's title, as the panel places it; the strip stands
// under the card.
constexpr glm::vec2 kPanelAnchor{0.5f, 0.4f};
constexpr glm::vec2 kStripCentre{0.0f, 445.0f};
constexpr glm::vec2 kStripHalf{380.0f, 60.0f};
constexpr float kPictureLeft = 16.0f;
constexpr float kPictureSide = 96.0f;
constexpr float kPictureFrame = 6.0f;
constexpr float kPictureCorner = 22.0f;
constexpr float kTrackLeft = kPictureLeft + kPictureSide + 20.0f;
constexpr float kTrackRight = 24.0f;
constexpr float kTrackHalfHeight = 28.0f;
constexpr float kLabelSize = 36.0f;
constexpr float kShadowOffset = 3.0f;

}  // namespace

void NextSkinStrip::Build(World& world, GameObject& canvas, const GameSettings& settings)
{
    const NextSkinSettings& look = settings.nextSkin;
    Transform* found = canvas.GetTransform().Find(LevelCompletePanel::kPanelName);
    UIController* controller = world.FindObjectOfType<UIController>();
    assert(found != nullptr && controller != nullptr &&
           "NextSkinStrip::Build: GameButtons builds the level-complete panel and the UIController "
           "first");
    if (found == nullptr || controller == nullptr)
        return;

    GameObject& strip = UI::Child(found->GetGameObject(), kStripName);
    UI::Place(strip, kPanelAnchor, kPanelAnchor, kStripCentre - kStripHalf,
              kStripCentre + kStripHalf);
    Button& button = UI::MakeButton(strip, ImageShape::RoundedRectangle, look.stripColor);
    strip.GetComponent<Image>()->cornerRadius = kStripHalf.y;
    // Short of the price the strip only shows the way: it looks the same, and takes no press.
    button.colors.disabledColor = button.colors.normalColor;
    UI::Squash(button, settings.interface.press);

    // Framed as the shop frames its cards.
    GameObject& frame = UI::Child(strip, "PictureFrame");
    UI::Place(frame, {0.0f, 0.5f}, {0.0f, 0.5f}, {kPictureLeft, -0.5f * kPictureSide},
              {kPictureLeft + kPictureSide, 0.5f * kPictureSide});
    UI::Shape(frame, ImageShape::RoundedRectangle, settings.shop.frameColor).cornerRadius =
        kPictureCorner;
    GameObject& picture = UI::Child(frame, kPictureName);
    UI::Place(picture, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(kPictureFrame),
              glm::vec2(-kPictureFrame));
    RawImage& image = picture.AddComponent<RawImage>();

    GameObject& track = UI::Child(strip, "Track");
    UI::Place(track, {0.0f, 0.5f}, {1.0f, 0.5f}, {kTrackLeft, -kTrackHalfHeight},
              {-kTrackRight, kTrackHalfHeight});
    UI::Shape(track, ImageShape::RoundedRectangle, look.trackColor).cornerRadius = kTrackHalfHeight;
    GameObject& fill = UI::Child(track, "Fill");
    UI::Fill(fill);
    Image& bar = UI::Shape(fill, ImageShape::RoundedRectangle, look.fillColor);
    bar.cornerRadius = kTrackHalfHeight;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    // A dark copy of the text a little down and right, so that it reads on the fill and on
    // the track alike.
    GameObject& shadow = UI::Child(track, "LabelShadow");
    UI::Fill(shadow);
    shadow.GetComponent<RectTransform>()->SetAnchoredPosition(glm::vec2(kShadowOffset));
    Text& shadowText = UI::Label(shadow, "", kLabelSize, look.textShadowColor);
    shadowText.font = FontFace::Display;
    shadowText.wordWrap = false;
    GameObject& label = UI::Child(track, kLabelName);
    UI::Fill(label);
    Text& text = UI::Label(label, "", kLabelSize, look.textColor);
    text.font = FontFace::Display;
    text.wordWrap = false;

    NextSkinBar& next = strip.AddComponent<NextSkinBar>();
    next.prices = settings.shop.prices;
    next.strip = Handle<GameObject>(strip);
    next.button = Handle<Button>(button);
    next.fill = Handle<Image>(bar);
    next.label = Handle<Text>(text);
    next.labelShadow = Handle<Text>(shadowText);
    next.picture = Handle<RawImage>(image);
    next.firstPicture = ShopPanel::kFirstCardTexture;
    next.stage = Handle<ShopStage>(world.FindObjectOfType<ShopStage>());
    next.progressText = look.progressText;
    next.readyText = look.readyText;
    next.fillColor = look.fillColor;
    next.readyColor = look.readyColor;
    controller->nextSkinBar = Handle<NextSkinBar>(next);
}

}  // namespace spinshot
