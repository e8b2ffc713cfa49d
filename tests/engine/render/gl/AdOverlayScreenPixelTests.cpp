// Window test of the ads on screen: a shown test video drawn by the GL renderer over a plain
// background in a hidden SDL window (CTest runs this binary under Xvfb), its frame captured and
// its pixels read.
#include "engine/ui/AdOverlayScreen.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/sdl/TtfFontRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Rect.h"
#include "tests/common/GlTestWindow.h"
#include "tests/common/WorldFixture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace spinshot {
namespace {

// Draws ads through the GL renderer and reads the captured pixels to check what reached the
// screen. The fixture builds a world holding only a camera with a plain background, so a pixel
// that differs from that colour counts as ad drawing. Both tests load an ad, step the world until
// it is ready, capture a frame and compare its pixels with the rectangles the ad network reports.
// The video test also checks the screen before the ad is shown and after it is closed.
constexpr glm::ivec2 kScreen{360, 640};
const Color kBackground{0.2f, 0.6f, 0.3f, 1.0f};

// Truncates the point to a texel and indexes four-byte pixels row by row: {4, 320} in a 360-wide
// image starts at byte (320 * 360 + 4) * 4 = 460816. The caller keeps the point inside the image.
glm::ivec3 PixelAt(const RgbaImage& image, glm::vec2 at)
{
    glm::ivec2 texel(at);
    const std::uint8_t* p =
        &image.pixels[(static_cast<std::size_t>(texel.y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(texel.x)) *
                      4u];
    return {p[0], p[1], p[2]};
}

glm::ivec3 Bytes(const Color& color)
{
    return glm::ivec3(glm::round(glm::vec3(color) * 255.0f));
}

bool IsBackground(glm::ivec3 pixel)
{
    // The subtraction is on signed ints, so a darker pixel gives a negative difference that abs
    // can fold. The background's green is 153, so 151 to 155 pass.
    glm::ivec3 difference = glm::abs(pixel - Bytes(kBackground));
    return std::max({difference.x, difference.y, difference.z}) <= 2;
}

class AdOverlayScreenPixelTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once and the test body is skipped, so each Value() below
        // is taken only from a result that succeeded.
        ASSERT_TRUE(window.error.empty()) << window.error;
        Result<std::filesystem::path> found = FontLocator::Find("DejaVu Sans", "en");
        ASSERT_TRUE(found.Ok()) << found.Error();
        Result<std::unique_ptr<TtfFontRasterizer>> opened = TtfFontRasterizer::Open(found.Value());
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        font = std::move(opened.Value());
        Result<std::unique_ptr<GlRenderer>> created = GlRenderer::Create(font.get());
        ASSERT_TRUE(created.Ok()) << created.Error();
        renderer = std::move(created.Value());
        world.CreateObject("Camera").AddComponent<Camera>().backgroundColor = kBackground;
        MobileAds::Initialize("app");
    }
    // Releases the renderer while the window is still open. After a SetUp that stopped early the
    // pointer is null and reset does nothing.
    void TearDown() override { renderer.reset(); }

    // Steps the world once before drawing, so a change made just before the call has a frame to
    // take effect. A failed capture is recorded with EXPECT, as ASSERT cannot be used in a
    // function that returns a value.
    RgbaImage Capture()
    {
        Step();
        Result<RgbaImage> image = renderer->Capture(world, kScreen, 1);
        EXPECT_TRUE(image.Ok()) << image.Error();
        return image.Ok() ? std::move(image.Value()) : RgbaImage{};
    }

    // Pixels inside the rectangle that are not the background.
    static int Marked(const RgbaImage& image, const ScreenRect& area)
    {
        int marked = 0;
        // The far edges are exclusive, so an area of whole-pixel size gives exactly width times
        // height samples.
        for (float y = area.min.y; y < area.min.y + area.size.y; y += 1.0f)
            for (float x = area.min.x; x < area.min.x + area.size.x; x += 1.0f)
                marked += IsBackground(PixelAt(image, {x, y})) ? 0 : 1;
        return marked;
    }

    test::GlTestWindow window{kScreen};
    std::unique_ptr<TtfFontRasterizer> font;  // outlives the renderer
    std::unique_ptr<GlRenderer> renderer;
    PointerInput pointers{world, kScreen};
    // Declared before the ads and the screen, which are constructed with it; members are built in
    // this order and destroyed in reverse.
    SimulatedAdNetwork network{AdSettings{}, AdTiming::FrameClock, 1};
    MobileAds ads{world, network};
    AdOverlayScreen screen{world, pointers, network, AdSettings{}};
};

TEST_F(AdOverlayScreenPixelTest, AShownVideoIsDrawnAsACardOverADimmedScreen)
{
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    video.LoadAd(AdRequest::Builder().Build(), "video-unit");
    Step(90);
    ASSERT_TRUE(video.IsLoaded());
    glm::vec2 screenMiddle = 0.5f * glm::vec2(kScreen);
    // A loaded video must leave the screen untouched until Show is called.
    EXPECT_TRUE(IsBackground(PixelAt(Capture(), screenMiddle)));

    video.Show();
    RgbaImage picture = Capture();
    AdOverlay overlay = network.Overlay().value();
    // The card is the light face between the two buttons.
    float top = overlay.closeButton.min.y + overlay.closeButton.size.y;
    float bottom = overlay.advertiserButton.min.y;
    // Starts inside out, with min at the far corner and max at zero, so the first light pixel sets
    // both.
    Rect card{glm::vec2(kScreen), {0.0f, 0.0f}};
    for (float y = top; y < bottom; y += 1.0f)
        for (float x = 0.0f; x < static_cast<float>(kScreen.x); x += 1.0f)
            if (glm::ivec3 pixel = PixelAt(picture, {x, y});
                std::min({pixel.r, pixel.g, pixel.b}) > 230) {
                card.min = glm::min(card.min, glm::vec2(x, y));
                // The added one makes max exclusive: light pixels from 30 to 329 give a width of
                // 300.
                card.max = glm::max(card.max, glm::vec2(x + 1.0f, y + 1.0f));
            }
    ASSERT_GT(card.Width(), 0.6f * static_cast<float>(kScreen.x));
    EXPECT_GT(card.Height(), 0.3f * static_cast<float>(kScreen.y));
    EXPECT_NEAR(card.Center().x, screenMiddle.x, 1.0f);
    // Beside the card the screen is dimmed: much darker than the background it covers.
    glm::ivec3 dimmed = PixelAt(picture, {4.0f, card.Center().y});
    // The background's green of 153 makes the limit 51.
    EXPECT_LT(dimmed.g, Bytes(kBackground).g / 3) << dimmed.g;
    // On the card: the title's glyphs in its top part, and the countdown ring's blue sector.
    int titleInk = 0;
    int ring = 0;
    for (float y = card.min.y; y < card.max.y; y += 1.0f)
        for (float x = card.min.x; x < card.max.x; x += 1.0f) {
            glm::ivec3 pixel = PixelAt(picture, {x, y});
            titleInk += y < card.min.y + 0.2f * card.Height() && pixel.r < 100 ? 1 : 0;
            // White and grey have near equal channels, so only clearly blue pixels count.
            ring += pixel.b > pixel.r + 80 ? 1 : 0;
        }
    EXPECT_GT(titleInk, 60) << "no title drawn on the card";
    EXPECT_GT(ring, 300) << "no countdown ring drawn on the card";
    // The advertiser's button in its colour.
    const ScreenRect& visit = overlay.advertiserButton;
    glm::ivec3 button = PixelAt(picture, visit.min + glm::vec2(3.0f, 0.5f * visit.size.y));
    EXPECT_GT(button.b, button.r + 80);

    ASSERT_TRUE(network.PressClose());
    RgbaImage after = Capture();
    EXPECT_TRUE(IsBackground(PixelAt(after, screenMiddle)));
    EXPECT_TRUE(IsBackground(PixelAt(after, {4.0f, card.Center().y})));
}

TEST_F(AdOverlayScreenPixelTest, ABannerIsAStripAtTheBottomOfTheScreen)
{
    BannerView banner("banner-unit", AdSize::SmartBanner(), AdPosition::Bottom);
    banner.LoadAd(AdRequest::Builder().Build());
    Step(90);
    // Must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(network.VisibleBanners().size(), 1u);
    ScreenRect strip = network.VisibleBanners().front();
    RgbaImage picture = Capture();
    EXPECT_EQ(Marked(picture, strip), static_cast<int>(strip.size.x * strip.size.y));
    // Leaves out the row touching the strip: for a strip starting at 590, rows 0 to 588 are read.
    ScreenRect above{{0.0f, 0.0f}, {static_cast<float>(kScreen.x), strip.min.y - 1.0f}};
    EXPECT_EQ(Marked(picture, above), 0);
}

}  // namespace
}  // namespace spinshot
