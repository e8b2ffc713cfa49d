/*
 * Puts the simulated network's ads on screen and passes presses on them back to it. The
 * constructor builds one hidden tree of UI objects and hooks OnFrame into the input phase. OnFrame
 * works in a set order: screen size to the network, presses to the network, then the overlay and
 * strips read back, so a press that ends an ad is drawn as such in the same frame. The members
 * `shown` and `banners` hold what was drawn last, and the mirror steps compare each new report
 * with them to write only differences. The screenChanged flag forces everything to be placed again
 * and is cleared only after both mirror steps have seen it.
 */
#include "engine/ui/AdOverlayScreen.h"

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace spinshot {

namespace {

const Color kDim{0.0f, 0.0f, 0.0f, 0.82f};
const Color kCard{0.97f, 0.97f, 0.98f, 1.0f};
const Color kInk{0.13f, 0.14f, 0.18f, 1.0f};
const Color kAccent{0.16f, 0.50f, 0.95f, 1.0f};
const Color kRingTrack{0.85f, 0.87f, 0.90f, 1.0f};
const Color kCloseFill{0.30f, 0.32f, 0.38f, 1.0f};
const Color kBannerFill{0.12f, 0.13f, 0.16f, 1.0f};
const Color kOnFill{1.0f, 1.0f, 1.0f, 1.0f};

// The card, in canvas units: it fills the room between the close and advertiser buttons, up
// to this size.
constexpr glm::vec2 kCardMaxSize{880.0f, 960.0f};
// On a canvas 1000 units wide the card is 840 wide; from about 1048 units on, the 880 limit of
// kCardMaxSize decides instead.
constexpr float kCardWidthShare = 0.84f;
constexpr float kCardGap = 24.0f;
constexpr float kTitleTop = 40.0f;
constexpr float kTitleHeight = 90.0f;
constexpr float kTitleFontSize = 64.0f;
constexpr float kRingSide = 240.0f;
constexpr float kRingThickness = 18.0f;
constexpr float kCountdownFontSize = 96.0f;
constexpr float kCaptionFontSize = 56.0f;
// Labels of the network's buttons and strips grow with them: their font size is this share of
// the height.
constexpr float kCloseFontShare = 0.36f;
constexpr float kVisitFontShare = 0.40f;
constexpr float kBannerFontShare = 0.36f;

// Banners grow in number only when the game asks for more; most games have one.
constexpr std::size_t kTypicalBanners = 2;

// Siblings draw in the order they are made, so the order of the Child calls in Build is also the
// stacking order.
GameObject& Child(GameObject& parent, std::string name)
{
    return GameObject::Create(std::move(name), &parent.GetTransform());
}

// Anchors on the parent's corners with no size delta keep the rect exactly as large as the parent,
// whatever size that takes later. With raycastTarget off, Canvas::Raycast passes over it.
RectTransform& Stretch(GameObject& object)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.raycastTarget = false;
    return rect;
}

// A fixed-size rect whose corners are given in the parent's frame, from its top-left corner.
RectTransform& TopLeftBox(GameObject& object)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.raycastTarget = false;
    return rect;
}

Image& Shape(GameObject& object, ImageShape shape, const Color& color)
{
    Image& image = object.AddComponent<Image>();
    image.shape = shape;
    image.color = color;
    return image;
}

// Adds the object's RectTransform itself through Stretch, so the caller must not add one first.
// Where the words need another box, as for the title and the caption, the caller fetches that rect
// afterwards and anchors it anew.
Text& Label(GameObject& object, const std::string& words, float size, const Color& color)
{
    Stretch(object);
    Text& text = object.AddComponent<Text>();
    text.text = words;
    text.fontSize = size;
    text.color = color;
    return text;
}

// A handle whose object is gone is passed over, and SetActive is called only for a real change, so
// the mirror steps can call this every frame.
void Show(const Handle<GameObject>& object, bool active)
{
    if (GameObject* target = object.Get(); target != nullptr && target->ActiveSelf() != active)
        target->SetActive(active);
}

// Assigns only a changed text: an equal one would still count as a change to whoever lays it out.
void SetText(Text& text, const std::string& words)
{
    if (text.text != words)
        text.text = words;
}

// Exact comparison is enough here: it only asks whether the network's report changed, and a tiny
// difference merely places the rect again.
bool SameRect(const ScreenRect& a, const ScreenRect& b)
{
    return a.min == b.min && a.size == b.size;
}

// A failure only leaves a warning in the log. This is a free function without captured state, so
// the opener given to the network holds no pointer to the screen.
void OpenAdvertiser(const std::string& address)
{
    Device* device = Device::Current();
    if (device == nullptr)
        Log::Warning("ads: no device to open the advertiser's page {}", address);
    else if (!device->OpenUrl(address))
        Log::Warning("ads: the system did not open the advertiser's page {}", address);
}

}  // namespace

AdOverlayScreen::AdOverlayScreen(World& world, PointerInput& input, SimulatedAdNetwork& network,
                                 const AdSettings& settings)
    : world(&world), input(&input), network(&network), texts(settings.overlayTexts),
      videoLengthSeconds(settings.videoLengthSeconds),
      interstitialCloseDelaySeconds(settings.interstitialCloseDelaySeconds)
{
    // The world has one slot for this service, and the destructor and the frame hook both compare
    // that slot with `this`, so a second screen would take the first one's place.
    assert(world.Service<AdOverlayScreen>() == nullptr &&
           "AdOverlayScreen: the world already shows its ads through another one");
    world.SetService<AdOverlayScreen>(this);
    Build();
    network.SetUrlOpener(OpenAdvertiser);
    banners.reserve(kTypicalBanners);
    reported.reserve(kTypicalBanners);
    strips.reserve(kTypicalBanners);
    // Registered after the event system's hook, so this runs once its dispatch is done.
    world.AddFrameHook(FramePhase::DispatchInput, [this] {
        if (this->world->Service<AdOverlayScreen>() == this)
            OnFrame();
    });
}

AdOverlayScreen::~AdOverlayScreen()
{
    network->SetUrlOpener({});
    // Every object made by Build and MakeBannerStrip hangs below the root, so destroying it is the
    // whole cleanup. The handle is empty if the root went earlier.
    if (GameObject* object = root.Get())
        world->Destroy(*object);
    if (world->Service<AdOverlayScreen>() == this)
        world->SetService<AdOverlayScreen>(nullptr);
}

// Makes the tree once: the banner layer, then the dimmed cover holding the card, the close button
// and the advertiser button. Only handles are kept. The cover ends up inactive, which matches the
// empty `shown` that MirrorOverlay starts from.
void AdOverlayScreen::Build()
{
    GameObject& top = world->CreateObject("Ad overlay");
    world->DontDestroyOnLoad(top);
    // Added before the canvas because Canvas::Awake adds a RectTransform of its own when it finds
    // none.
    top.AddComponent<RectTransform>().raycastTarget = false;
    Canvas& screen = top.AddComponent<Canvas>();
    screen.sortOrder = kSortOrder;
    root = Handle<GameObject>(top);
    canvas = Handle<Canvas>(screen);

    // Strips first, so the full-screen ad draws over them.
    GameObject& stripLayer = Child(top, "Banners");
    Stretch(stripLayer);
    bannerLayer = Handle<GameObject>(stripLayer);

    // The cover does not catch raycasts, and neither does anything on it. Presses on a full-screen
    // ad reach the network by position through HandOverPresses, not through UI events.
    GameObject& dim = Child(top, "Ad");
    Stretch(dim);
    Shape(dim, ImageShape::Rectangle, kDim);
    cover = Handle<GameObject>(dim);

    GameObject& cardObject = Child(dim, "Card");
    RectTransform& cardRect = TopLeftBox(cardObject);
    Shape(cardObject, ImageShape::RoundedRectangle, kCard).cornerRadius = 32.0f;
    card = Handle<RectTransform>(cardRect);

    // The words are set as each ad shows, in the device's language of that moment.
    GameObject& titleObject = Child(cardObject, "Title");
    Text& titleText = Label(titleObject, "", kTitleFontSize, kInk);
    RectTransform& titleRect = *titleObject.GetComponent<RectTransform>();
    // Replaces the stretched anchors from Label with the card's top edge: the title spans the card
    // less 24 units on each side, from 40 to 130 units below the top.
    titleRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    titleRect.SetOffsetMin({kCardGap, kTitleTop});
    titleRect.SetOffsetMax({-kCardGap, kTitleTop + kTitleHeight});
    title = Handle<Text>(titleText);

    // The ring and its number sit at the card's middle, a fixed size.
    auto ringBox = [](GameObject& object) {
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({kRingSide, kRingSide});
        rect.raycastTarget = false;
    };
    GameObject& track = Child(cardObject, "Ring track");
    ringBox(track);
    Shape(track, ImageShape::Ring, kRingTrack).ringThickness = kRingThickness;
    ringTrack = Handle<GameObject>(track);
    // The ring and the number are children of the track, so switching the track off hides all
    // three.
    GameObject& ringObject = Child(track, "Ring");
    Stretch(ringObject);
    Image& ringImage = Shape(ringObject, ImageShape::Ring, kAccent);
    ringImage.ringThickness = kRingThickness;
    ringImage.fillMethod = FillMethod::Radial360;
    ring = Handle<Image>(ringImage);
    GameObject& numberObject = Child(track, "Countdown");
    countdown = Handle<Text>(Label(numberObject, "", kCountdownFontSize, kInk));

    GameObject& captionObject = Child(cardObject, "Caption");
    captionLabel = Handle<Text>(Label(captionObject, "", kCaptionFontSize, kInk));
    RectTransform& captionRect = *captionObject.GetComponent<RectTransform>();
    // Where the ring was, once the countdown is over.
    captionRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // A band of 56 units above and below the card's middle, 112 in all.
    captionRect.SetOffsetMin({kCardGap, -kCaptionFontSize});
    captionRect.SetOffsetMax({-kCardGap, kCaptionFontSize});
    caption = Handle<GameObject>(captionObject);

    GameObject& closeObject = Child(dim, "Close");
    TopLeftBox(closeObject);
    Shape(closeObject, ImageShape::RoundedRectangle, kCloseFill);
    closeButton = Handle<GameObject>(closeObject);
    GameObject& closeText = Child(closeObject, "Label");
    closeLabel = Handle<Text>(Label(closeText, "", kCaptionFontSize, kOnFill));

    GameObject& visitObject = Child(dim, "Visit advertiser");
    TopLeftBox(visitObject);
    Shape(visitObject, ImageShape::RoundedRectangle, kAccent);
    visitButton = Handle<GameObject>(visitObject);
    GameObject& visitText = Child(visitObject, "Label");
    visitLabel = Handle<Text>(Label(visitText, "", kCaptionFontSize, kOnFill));

    dim.SetActive(false);
}

// The index ties a strip to the entry of `banners` at the same place. Strips are therefore never
// reordered or removed, only hidden when fewer banners are reported.
AdOverlayScreen::BannerStrip AdOverlayScreen::MakeBannerStrip(std::size_t index)
{
    GameObject& object = Child(*bannerLayer, fmt::format("Banner {}", index + 1));
    RectTransform& rect = TopLeftBox(object);
    // The strip takes a press on itself and nowhere else: the game keeps the rest.
    rect.raycastTarget = true;
    Image& image = Shape(object, ImageShape::Rectangle, kBannerFill);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = Handle<Graphic>(static_cast<Graphic&>(image));
    button.onClick.AddListener([this, index] { PressBanner(index); });
    // A visit leaves the game: only a finger that meant it makes one, never the keys.
    object.AddComponent<FocusHint>().skip = true;
    GameObject& labelObject = Child(object, "Label");
    Text& label = Label(labelObject, Words(texts.banner), kCaptionFontSize, kOnFill);
    return {Handle<GameObject>(object), Handle<RectTransform>(rect), Handle<Text>(label)};
}

void AdOverlayScreen::OnFrame()
{
    // Without the root there is nothing to draw on, and the steps below use handles into its tree
    // without checking them.
    if (!root)
        return;
    FollowScreen();
    HandOverPresses();
    MirrorOverlay();
    MirrorBanners();
    screenChanged = false;
}

// Runs before the other steps so that the network judges presses and reports rects for the current
// window. The scale comes from the same function the canvas uses for itself, so dividing by it in
// PlaceOver cancels the canvas's own multiplication.
void AdOverlayScreen::FollowScreen()
{
    glm::vec2 size = input->ScreenSize();
    if (size == screenSize)
        return;
    screenSize = size;
    network->SetScreenSize(size);
    pixelsPerUnit =
        Canvas::ScaleFactorFor(size, canvas->referenceResolution, canvas->matchWidthOrHeight);
    screenChanged = true;
}

// Acts on the network only; Shown() and the drawn ad follow at the next MirrorOverlay.
bool AdOverlayScreen::PressClose()
{
    return network->PressClose();
}

void AdOverlayScreen::HandOverPresses()
{
    // The event system's view of this frame decides: an ad that a click of this frame opened
    // did not cover the screen when that press was dispatched to the game.
    const EventSystem* events = world->Service<EventSystem>();
    // Without an event system there is no record of held input, so the ad's present state decides.
    if (!(events != nullptr ? events->HeldInputForAd() : network->CoversScreen()))
        return;
    for (const PointerEvent& event : input->FrameEvents()) {
        // A later press of the same frame, once the ad is gone, is the game's: it is lost, as
        // the event system has passed it over.
        if (!network->CoversScreen())
            break;
        // Only presses count; moves and releases are dropped. PressAt may end the ad, which is why
        // the loop asks again before each event.
        if (event.action == PointerAction::Press)
            network->PressAt(event.position);
    }
}

// Brings the full-screen ad in line with the network's report. Everything is compared with
// `shown`, the previous frame's report, which is replaced only at the very end.
void AdOverlayScreen::MirrorOverlay()
{
    std::optional<AdOverlay> now = network->Overlay();
    if (!now) {
        if (shown) {
            Show(cover, false);
            shown.reset();
        }
        return;
    }
    // `shown` is empty when an ad opens, so `opened` must stand first in each condition that reads
    // it. A separate format test catches one kind of ad following the other with no empty frame
    // between them.
    bool opened = !shown;
    bool newFormat = opened || shown->format != now->format;
    bool video = now->format == AdFormat::RewardedVideo;
    if (opened) {
        Show(cover, true);
        russian = Device::CurrentLanguage() == Language::Russian;
        SetText(*captionLabel, Words(texts.rewardEarned));
        SetText(*visitLabel, Words(texts.visitAdvertiser));
    }
    if (newFormat)
        SetText(*title, Words(video ? texts.videoTitle : texts.interstitialTitle));
    if (opened || screenChanged)
        LayOutCard(*now);
    // PlaceOver comes last because it moves the button as well as answering; the font size is
    // written only if it did move. A button 100 pixels high at 2 pixels per unit gets 0.36 * 100 /
    // 2 = 18 units.
    if (GameObject* close = closeButton.Get();
        (opened || screenChanged || !SameRect(shown->closeButton, now->closeButton)) &&
        PlaceOver(*close->GetComponent<RectTransform>(), now->closeButton))
        closeLabel->fontSize = kCloseFontShare * now->closeButton.size.y / pixelsPerUnit;
    if (GameObject* visit = visitButton.Get();
        (opened || screenChanged || !SameRect(shown->advertiserButton, now->advertiserButton)) &&
        PlaceOver(*visit->GetComponent<RectTransform>(), now->advertiserButton))
        visitLabel->fontSize = kVisitFontShare * now->advertiserButton.size.y / pixelsPerUnit;

    bool ended = now->countdownSeconds <= 0.0f;
    // Rounding up keeps the number above zero while time is left: 4.2 seconds shows 5, 0.1 shows
    // 1, and 0 comes only when the countdown has ended.
    int seconds = static_cast<int>(std::ceil(now->countdownSeconds));
    if (opened || seconds != shownSeconds) {
        // Whole seconds fit the string's own small buffer: no allocation.
        char digits[16];
        // Writes at most the array's size and adds no terminator, so the returned end pointer
        // marks where the digits stop.
        auto written = fmt::format_to_n(digits, sizeof digits, "{}", seconds);
        countdown->text.assign(digits, written.out);
        shownSeconds = seconds;
    }
    float length = LengthOf(now->format);
    // The ring shows the share of time left: 12 of 30 seconds fills 0.4 of it. A length of zero
    // gives an empty ring instead of a division by zero.
    ring->fillAmount =
        length > 0.0f ? std::clamp(now->countdownSeconds / length, 0.0f, 1.0f) : 0.0f;
    Show(ringTrack, !ended);
    // The caption takes the ring's place only after a rewarded video, as an interstitial has no
    // reward to announce.
    Show(caption, ended && video);
    Show(closeButton, now->canClose);
    SetText(*closeLabel, Words(video && !ended ? texts.closeWithoutReward : texts.close));
    shown = now;
}

// With a canvas 1080 wide, top 200 and bottom 1500, the width is 907.2 cut to 880 and the height
// 1300 cut to 960. The corner is then (100, 370), leaving 170 units above and below. If the two
// buttons leave no room, the height becomes 0, never negative.
void AdOverlayScreen::LayOutCard(const AdOverlay& overlay)
{
    // Between the close button's bottom and the advertiser button's top, centred across.
    glm::vec2 canvasSize = screenSize / pixelsPerUnit;
    float top = (overlay.closeButton.min.y + overlay.closeButton.size.y) / pixelsPerUnit + kCardGap;
    float bottom = overlay.advertiserButton.min.y / pixelsPerUnit - kCardGap;
    glm::vec2 size{std::min(kCardWidthShare * canvasSize.x, kCardMaxSize.x),
                   std::clamp(bottom - top, 0.0f, kCardMaxSize.y)};
    glm::vec2 corner{0.5f * (canvasSize.x - size.x), 0.5f * (top + bottom - size.y)};
    if (card->AnchoredPosition() != corner)
        card->SetAnchoredPosition(corner);
    if (card->SizeDelta() != size)
        card->SetSizeDelta(size);
}

void AdOverlayScreen::MirrorBanners()
{
    network->VisibleBanners(reported);
    // The sizes are compared first because this form of std::equal reads as many banners as there
    // are reported ones.
    bool same = !screenChanged && reported.size() == banners.size() &&
                std::equal(reported.begin(), reported.end(), banners.begin(), SameRect);
    if (same)
        return;
    russian = Device::CurrentLanguage() == Language::Russian;
    while (strips.size() < reported.size())
        strips.push_back(MakeBannerStrip(strips.size()));
    // Walks all strips, not just the reported ones, so that those left over from a longer list are
    // hidden.
    for (std::size_t i = 0; i < strips.size(); ++i) {
        bool visible = i < reported.size();
        Show(strips[i].object, visible);
        if (!visible)
            continue;
        SetText(*strips[i].label, Words(texts.banner));
        if (PlaceOver(*strips[i].rect, reported[i]))
            strips[i].label->fontSize = kBannerFontShare * reported[i].size.y / pixelsPerUnit;
    }
    // The swap makes the new report the drawn state and keeps the old list's memory as the next
    // frame's scratch space.
    banners.swap(reported);
}

// Runs during the event dispatch, before OnFrame, so `banners` still holds the strips the player
// saw. The network takes a position, so the strip's middle stands for the click: a strip at (0,
// 1800) of size (1080, 120) is pressed at (540, 1860).
void AdOverlayScreen::PressBanner(std::size_t index)
{
    if (index >= banners.size())
        return;
    const ScreenRect& strip = banners[index];
    network->PressAt(strip.min + 0.5f * strip.size);
}

// Holds only for rects made by TopLeftBox whose parent starts at the canvas's top-left corner,
// since the screen position becomes an offset from there. At 2 pixels per unit, 300 pixels become
// 150 units.
bool AdOverlayScreen::PlaceOver(RectTransform& rect, const ScreenRect& area) const
{
    glm::vec2 corner = area.min / pixelsPerUnit;
    glm::vec2 size = area.size / pixelsPerUnit;
    if (rect.AnchoredPosition() == corner && rect.SizeDelta() == size)
        return false;
    rect.SetAnchoredPosition(corner);
    rect.SetSizeDelta(size);
    return true;
}

const std::string& AdOverlayScreen::Words(const AdOverlayText& text) const
{
    return russian ? text.ru : text.en;
}

// The full time that MirrorOverlay divides the countdown by, copied from the settings at
// construction.
float AdOverlayScreen::LengthOf(AdFormat format) const
{
    return format == AdFormat::RewardedVideo ? videoLengthSeconds : interstitialCloseDelaySeconds;
}

}  // namespace spinshot
