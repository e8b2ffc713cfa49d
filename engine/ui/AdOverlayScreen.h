// The simulated ad network's ads on screen: a canvas of UI toolkit objects above every game
// canvas that shows the full-screen "Test ad" card and the banner strips the network reports,
// and hands the presses made on a shown ad to the network. The start-up makes one after
// MobileAds and keeps it for the run; it must go before the network and the world do.
#pragma once

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/ScreenRect.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace spinshot {

class Canvas;
class GameObject;
class Image;
class PointerInput;
class RectTransform;
class SimulatedAdNetwork;
class Text;
class World;

// Once a frame, in the input phase right after the event system's dispatch:
// - The network learns the screen size from the pointer input, so its rects follow the window.
// - Presses the event system held back because an ad covered the screen go to the network's
//   PressAt: its close and advertiser buttons, or nothing. Elsewhere on the screen the game
//   keeps its input; a banner strip takes a click on itself, which visits the advertiser.
// - The canvas is brought in line with Overlay() and VisibleBanners(), positions converted from
//   screen pixels to canvas units. A frame where nothing changed writes nothing and allocates
//   nothing. An ad shown later in a frame (from Update) appears on the next one.
// A visit opens the advertiser's address through the world's Device, whose language picks the
// words: Russian for a Russian device, English for every other.
class AdOverlayScreen
{
public:
    // Game canvases keep lower sort orders; the ads draw over all of them.
    static constexpr int kSortOrder = 1000;

    // Registers itself as the world's service and builds its canvas, kept across scene loads.
    AdOverlayScreen(World& world, PointerInput& input, SimulatedAdNetwork& network,
                    const AdSettings& settings);
    // Takes its canvas away and leaves the network without an address opener.
    ~AdOverlayScreen();
    AdOverlayScreen(const AdOverlayScreen&) = delete;
    AdOverlayScreen& operator=(const AdOverlayScreen&) = delete;

    // What the screen shows as of this frame's input phase, in screen pixels: the full-screen
    // ad (empty while none) and the banner strips, as a player sees them.
    const std::optional<AdOverlay>& Shown() const { return shown; }
    const std::vector<ScreenRect>& ShownBanners() const { return banners; }
    // The keys' and pads' press of the full-screen ad's close button: ends the ad once it can
    // be closed (a rewarded video closed early earns nothing). False when nothing closed.
    bool PressClose();

private:
    struct BannerStrip
    {
        Handle<GameObject> object;
        Handle<RectTransform> rect;
        Handle<Text> label;
    };

    void OnFrame();
    void FollowScreen();
    void HandOverPresses();
    void MirrorOverlay();
    void MirrorBanners();
    void PressBanner(std::size_t index);
    void Build();
    void LayOutCard(const AdOverlay& overlay);
    BannerStrip MakeBannerStrip(std::size_t index);
    // Places the rect over the screen rectangle; false when it was there already.
    bool PlaceOver(RectTransform& rect, const ScreenRect& area) const;
    float LengthOf(AdFormat format) const;
    // The text in the language read last: at the opening of the ad shown, and whenever the
    // banner strips change.
    const std::string& Words(const AdOverlayText& text) const;

    World* world;
    PointerInput* input;
    SimulatedAdNetwork* network;
    AdOverlayTexts texts;
    float videoLengthSeconds;
    float interstitialCloseDelaySeconds;

    glm::vec2 screenSize{0.0f};
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit
    bool screenChanged = true;   // everything placed must be placed again

    Handle<GameObject> root;
    Handle<Canvas> canvas;
    Handle<GameObject> bannerLayer;
    Handle<GameObject> cover;
    Handle<RectTransform> card;
    Handle<Text> title;
    Handle<GameObject> ringTrack;
    Handle<Image> ring;
    Handle<Text> countdown;
    Handle<GameObject> caption;
    Handle<Text> captionLabel;
    Handle<GameObject> closeButton;
    Handle<Text> closeLabel;
    Handle<GameObject> visitButton;
    Handle<Text> visitLabel;

    bool russian = false;  // the device's language, Russian or any other
    std::optional<AdOverlay> shown;
    int shownSeconds = -1;  // whole seconds on the countdown text
    std::vector<ScreenRect> banners;
    std::vector<ScreenRect> reported;  // scratch: this frame's strips from the network
    std::vector<BannerStrip> strips;
};

}  // namespace spinshot
