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

// Canvas units. The card stays under 900 units tall, so that it fits a landscape screen, whose
// canvas is about 1080 units high.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kCardHalf{400.0f, 330.0f};
constexpr float kCardCorner = 56.0f;
constexpr glm::vec2 kTitleCentre{0.0f, -220.0f};
constexpr glm::vec2 kTitleHalf{360.0f, 56.0f};
constexpr float kTitleSize = 88.0f;
constexpr glm::vec2 kHintCentre{0.0f, -110.0f};
constexpr glm::vec2 kHintHalf{360.0f, 40.0f};
constexpr float kHintSize = 38.0f;
constexpr glm::vec2 kResumeCentre{0.0f, 40.0f};
constexpr glm::vec2 kResumeHalf{260.0f, 70.0f};
constexpr float kResumeTextSize = 52.0f;
constexpr glm::vec2 kQuitCentre{0.0f, 210.0f};
constexpr glm::vec2 kQuitHalf{200.0f, 56.0f};
constexpr float kQuitTextSize = 44.0f;

// A label in the device's language from the start: its Localizations only starts when the
// overlay first shows, a frame too late to write the text of that frame.
Text& Label(GameObject& object, const LocElement& text, float size, const Color& color)
{
    Text& label = UI::Label(object, text, size, color);
    if (Device::CurrentLanguage() == Language::Russian)
        label.text = text.rusText;
    return label;
}

RectTransform& Around(GameObject& object, glm::vec2 centre, glm::vec2 half)
{
    return UI::Place(object, kCentre, kCentre, centre - half, centre + half);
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
    Around(card, {}, kCardHalf);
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
