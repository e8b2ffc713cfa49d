#include "game/scenes/PausePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/PauseSettings.h"
#include "game/ui/PauseMenu.h"

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units. The card stands high on the screen, so that its Quit button keeps above 0.55 of
// the screen's height even on a landscape screen (whose canvas is about 1080 units high): a
// finger coming back to fire at its usual place meets the overlay, which goes on, never Quit.
constexpr glm::vec2 kCardAnchor{0.5f, 0.35f};
constexpr glm::vec2 kCardHalf{380.0f, 260.0f};
constexpr float kCardCorner = 56.0f;
constexpr glm::vec2 kTitleCentre{0.0f, -170.0f};
constexpr glm::vec2 kTitleHalf{340.0f, 54.0f};
constexpr float kTitleSize = 80.0f;
constexpr glm::vec2 kHintCentre{0.0f, -85.0f};
constexpr glm::vec2 kHintHalf{340.0f, 36.0f};
constexpr float kHintSize = 36.0f;
constexpr glm::vec2 kResumeCentre{0.0f, 35.0f};
constexpr glm::vec2 kResumeHalf{250.0f, 64.0f};
constexpr float kResumeTextSize = 50.0f;
constexpr glm::vec2 kQuitCentre{0.0f, 165.0f};
constexpr glm::vec2 kQuitHalf{190.0f, 50.0f};
constexpr float kQuitTextSize = 42.0f;

// A label in the device's language from the start: its Localizations only starts when the
// overlay first shows, a frame too late to write the text of that frame.
Text& Label(GameObject& object, const LocElement& text, float size, const Color& color)
{
    Text& label = UI::Label(object, text, size, color);
    if (Device::CurrentLanguage() == Language::Russian)
        label.text = text.rusText;
    return label;
}

// A rect of `half` around `centre`, from the anchor point of the parent.
RectTransform& Around(GameObject& object, glm::vec2 anchor, glm::vec2 centre, glm::vec2 half)
{
    return UI::Place(object, anchor, anchor, centre - half, centre + half);
}

RectTransform& Around(GameObject& object, glm::vec2 centre, glm::vec2 half)
{
    return Around(object, {0.5f, 0.5f}, centre, half);
}

Button& Pill(GameObject& card, const char* name, glm::vec2 centre, glm::vec2 half,
             const Color& color, const LocElement& text, float textSize, const Color& textColor)
{
    GameObject& object = UI::Child(card, name);
    Around(object, centre, half);
    Button& button = UI::MakeButton(object, ImageShape::RoundedRectangle, color);
    object.GetComponent<Image>()->cornerRadius = half.y;
    GameObject& label = UI::Child(object, "Text");
    UI::Fill(label);
    Label(label, text, textSize, textColor).wordWrap = false;
    UI::PressEffect(label, button);
    return button;
}

}  // namespace

PauseMenu& PausePanel::Build(World& world, const PauseSettings& settings)
{
    GameObject& root = world.CreateObject(kRootName);
    UI::Fill(root);
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    PauseMenu& menu = root.AddComponent<PauseMenu>();

    // A press target over the whole screen: while it shows, nothing below takes a press, and
    // a tap anywhere off its buttons goes on.
    GameObject& overlay = UI::Child(root, kOverlayName);
    UI::Fill(overlay, true);
    UI::Shape(overlay, ImageShape::Rectangle, settings.dimColor);
    overlay.AddComponent<PointerEventRelay>()
        .AddEntry(PointerEventKind::Click)
        .AddListener([self = Handle<PauseMenu>(menu)](const PointerEvent&) {
            if (self)
                self->ResumeByTap();
        });
    menu.overlay = Handle<GameObject>(overlay);

    GameObject& card = UI::Child(overlay, "Card");
    Around(card, kCardAnchor, {}, kCardHalf);
    UI::Shape(card, ImageShape::RoundedRectangle, settings.cardColor).cornerRadius = kCardCorner;
    GameObject& title = UI::Child(card, "TitleText");
    Around(title, kTitleCentre, kTitleHalf);
    Label(title, settings.titleText, kTitleSize, settings.textColor).wordWrap = false;
    GameObject& hint = UI::Child(card, "HintText");
    Around(hint, kHintCentre, kHintHalf);
    Color hintColor = settings.textColor;
    hintColor.a *= 0.75f;
    Label(hint, settings.hintText, kHintSize, hintColor);

    Button& resume = Pill(card, kResumeButtonName, kResumeCentre, kResumeHalf, settings.resumeColor,
                          settings.resumeText, kResumeTextSize, settings.textColor);
    // The keys start on it, and backing out of the pause goes on.
    FocusHint& start = resume.GetGameObject().AddComponent<FocusHint>();
    start.first = true;
    start.back = true;
    menu.resumeButton = Handle<Button>(resume);
    menu.quitButton =
        Handle<Button>(Pill(card, kQuitButtonName, kQuitCentre, kQuitHalf, settings.quitColor,
                            settings.quitText, kQuitTextSize, settings.textColor));
    // Hidden until the pause; the objects of a hidden overlay cost nothing a frame.
    overlay.SetActive(false);
    return menu;
}

}  // namespace spinshot
