#include "game/scenes/SecondChancePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameflow/SecondChance.h"
#include "game/gameflow/StageCamera.h"
#include "game/scenes/SceneLayout.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/SecondChanceSettings.h"
#include "game/tower/CreateTower.h"
#include "game/ui/LocElement.h"
#include "game/ui/OfferPlacement.h"

#include <array>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units. The card is 880 units tall at full size; OfferPlacement moves it off the tower's
// firing band when the offer opens, and shrinks it where the free part of a screen is smaller.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kCardHalf{420.0f, 440.0f};
constexpr float kCardCorner = 56.0f;
constexpr float kTitleTop = -400.0f;  // from the card's centre, y down
constexpr float kTitleHeight = 100.0f;
constexpr float kTitleSize = 72.0f;
constexpr float kRingCentreY = -40.0f;
constexpr float kRingSize = 400.0f;
constexpr float kRingThickness = 26.0f;
constexpr float kButtonSize = 300.0f;
constexpr float kIconSize = 128.0f;
constexpr float kIconRaise = 30.0f;  // the icon sits above the button's centre, the label below
constexpr float kIconNudge = 10.0f;  // a triangle looks centred a little right of its box
constexpr float kLabelDrop = 74.0f;
constexpr float kLabelSize = 44.0f;
constexpr float kNoteTop = 180.0f;
constexpr float kNoteHeight = 80.0f;
constexpr float kNoteSize = 38.0f;
constexpr float kNoOfferSize = 44.0f;
constexpr glm::vec2 kRestartHalf{230.0f, 60.0f};
constexpr float kRestartCentreY = 330.0f;
constexpr float kRestartSize = 44.0f;
constexpr float kRestartIconSize = 52.0f;
// The banner's strip at the bottom, which the card keeps clear of.
constexpr float kBannerReserve = 170.0f;
constexpr std::array<const char*, 2> kDimNames{"DimAbove", "DimBelow"};

// A rect of `halfSize` around `centre`, measured from the parent's centre.
RectTransform& Around(GameObject& object, glm::vec2 centre, glm::vec2 halfSize)
{
    return UI::Place(object, kCentre, kCentre, centre - halfSize, centre + halfSize);
}

Text& CentredText(GameObject& parent, const char* name, const LocElement& text, glm::vec2 centre,
                  glm::vec2 halfSize, float size, const Color& color)
{
    GameObject& object = UI::Child(parent, name);
    Around(object, centre, halfSize);
    return UI::Label(object, text, size, color);
}

GameObject& BuildOffer(GameObject& card, const SecondChanceSettings& settings, SecondChance& offer)
{
    GameObject& content = UI::Child(card, "OfferContent");
    UI::Fill(content);

    glm::vec2 ringCentre{0.0f, kRingCentreY};
    GameObject& track = UI::Child(content, "RingTrack");
    Around(track, ringCentre, glm::vec2(0.5f * kRingSize));
    UI::Shape(track, ImageShape::Ring, settings.ringTrackColor).ringThickness = kRingThickness;

    GameObject& ring = UI::Child(content, "CountdownRing");
    Around(ring, ringCentre, glm::vec2(0.5f * kRingSize));
    Image& ringImage = UI::Shape(ring, ImageShape::Ring, settings.ringColor);
    ringImage.ringThickness = kRingThickness;
    ringImage.fillMethod = FillMethod::Radial360;
    offer.countdownRing = Handle<Image>(ringImage);

    GameObject& button = UI::Child(content, SecondChancePanel::kContinueButtonName);
    Around(button, ringCentre, glm::vec2(0.5f * kButtonSize));
    offer.continueButton =
        Handle<Button>(UI::MakeButton(button, ImageShape::Circle, settings.continueColor));
    GameObject& icon = UI::Child(button, "VideoIcon");
    Around(icon, {kIconNudge, -kIconRaise}, glm::vec2(0.5f * kIconSize));
    UI::Shape(icon, ImageShape::Rectangle, settings.textColor).sprite = "glyph:▶";
    CentredText(button, "ContinueText", settings.continueText, {0.0f, kLabelDrop},
                {0.5f * kButtonSize, 0.5f * kLabelSize + 4.0f}, kLabelSize, settings.textColor);

    Color noteColor = settings.textColor;
    noteColor.a *= 0.8f;
    CentredText(content, "OfferText", settings.offerText, {0.0f, kNoteTop + 0.5f * kNoteHeight},
                {kCardHalf.x - 40.0f, 0.5f * kNoteHeight}, kNoteSize, noteColor);
    return content;
}

GameObject& BuildNoOffer(GameObject& card, const SecondChanceSettings& settings)
{
    GameObject& content = UI::Child(card, "NoOfferContent");
    UI::Fill(content);
    // Where the continue button stands in the offer, a faded one: no video to play.
    glm::vec2 discCentre{0.0f, kRingCentreY};
    GameObject& disc = UI::Child(content, "NoVideoDisc");
    Around(disc, discCentre, glm::vec2(0.5f * kButtonSize));
    UI::Shape(disc, ImageShape::Circle, settings.ringTrackColor);
    Color faded = settings.textColor;
    faded.a *= 0.35f;
    GameObject& icon = UI::Child(disc, "NoVideoIcon");
    Around(icon, {kIconNudge, 0.0f}, glm::vec2(0.5f * kIconSize));
    UI::Shape(icon, ImageShape::Rectangle, faded).sprite = "glyph:▶";
    CentredText(content, "NoOfferText", settings.noOfferText, {0.0f, kNoteTop + 0.5f * kNoteHeight},
                {kCardHalf.x - 40.0f, 0.5f * kNoteHeight}, kNoOfferSize, settings.textColor);
    return content;
}

Button& BuildRestart(GameObject& card, const SecondChanceSettings& settings)
{
    GameObject& object = UI::Child(card, SecondChancePanel::kRestartButtonName);
    Around(object, {0.0f, kRestartCentreY}, kRestartHalf);
    Button& button = UI::MakeButton(object, ImageShape::RoundedRectangle, settings.restartColor);
    object.GetComponent<Image>()->cornerRadius = kRestartHalf.y;
    GameObject& icon = UI::Child(object, "RestartIcon");
    UI::Place(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {36.0f, -0.5f * kRestartIconSize},
              {36.0f + kRestartIconSize, 0.5f * kRestartIconSize});
    UI::Shape(icon, ImageShape::Rectangle, settings.textColor).sprite = "glyph:⟳";
    GameObject& label = UI::Child(object, "RestartText");
    UI::Place(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {36.0f + kRestartIconSize, 0.0f}, {-36.0f, 0.0f});
    UI::Label(label, settings.restartText, kRestartSize, settings.textColor);
    return button;
}

}  // namespace

SecondChance& SecondChancePanel::Build(GameObject& canvas, const SecondChanceSettings& settings)
{
    // Over the whole screen and a raycast target: while it shows, presses stop at it instead
    // of reaching the firing surface. Hidden, it neither draws nor takes presses.
    GameObject& panel = UI::Child(canvas, kPanelName);
    UI::Fill(panel, true);
    UI::HiddenGroup(panel);

    SecondChance& offer = panel.AddComponent<SecondChance>();
    offer.offerDuration = settings.offerDuration;

    // The dimming leaves the firing band clear, so the failed shot's red flash shows; until
    // the first offer places it, it covers the whole screen.
    OfferPlacement& placement = panel.AddComponent<OfferPlacement>();
    for (std::size_t i = 0; i < placement.dims.size(); ++i) {
        GameObject& dim = UI::Child(panel, kDimNames[i]);
        placement.dims[i] =
            Handle<RectTransform>(i == 0 ? UI::Fill(dim) : UI::Place(dim, {}, {}, {}, {}));
        UI::Shape(dim, ImageShape::Rectangle, settings.dimColor);
    }
    if (StageCamera* stage = World::Current().FindObjectOfType<StageCamera>())
        placement.camera = Handle<Camera>(stage->GetGameObject().GetComponent<Camera>());
    placement.cardSize = 2.0f * kCardHalf;
    placement.towerRadius = SceneLayout::kTierOuterRadius;
    for (std::size_t k = 0; k < placement.wallRadii.size(); ++k)
        placement.wallRadii[k] = SceneLayout::kWallRings[k].outerRadius;
    placement.bandHalfHeight = 0.5f * CreateTower::kTierStep;
    placement.firingHeight = SceneLayout::kMuzzleHeight;
    placement.bottomReserve = kBannerReserve;

    GameObject& card = UI::Child(panel, "Card");
    placement.card = Handle<RectTransform>(Around(card, {}, kCardHalf));
    UI::Shape(card, ImageShape::RoundedRectangle, settings.cardColor).cornerRadius = kCardCorner;
    CentredText(card, "TitleText", settings.titleText, {0.0f, kTitleTop + 0.5f * kTitleHeight},
                {kCardHalf.x - 30.0f, 0.5f * kTitleHeight}, kTitleSize, settings.textColor);

    offer.offerContent = Handle<GameObject>(BuildOffer(card, settings, offer));
    offer.noOfferContent = Handle<GameObject>(BuildNoOffer(card, settings));
    offer.noOfferContent->SetActive(false);
    offer.restartButton = Handle<Button>(BuildRestart(card, settings));
    return offer;
}

}  // namespace spinshot
