// The ads on screen: the full-screen test ad drawn while the network shows one, presses on it
// handed to the network and kept from the game, and banner strips at the bottom of the screen.
#include "engine/ui/AdOverlayScreen.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/RewardBasedVideoAd.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/ui/UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace spinshot::testing_ui {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr double kStep = 1.0 / 16.0;  // exact in binary, so countdowns land on known frames
constexpr const char* kAddress = "https://example.com/advertiser";

AdSettings OverlayAds()
{
    AdSettings settings;
    settings.loadDelaySeconds = 0.25f;
    settings.videoLengthSeconds = 4.0f;
    settings.interstitialCloseDelaySeconds = 2.0f;
    settings.advertiserAddress = kAddress;
    return settings;
}

glm::vec2 Middle(const ScreenRect& rect)
{
    return rect.min + 0.5f * rect.size;
}

// Drawn where the network says, to a small part of a pixel.
void ExpectCovers(const Rect& drawnRect, const ScreenRect& area)
{
    EXPECT_NEAR(drawnRect.min.x, area.min.x, 0.01f);
    EXPECT_NEAR(drawnRect.min.y, area.min.y, 0.01f);
    EXPECT_NEAR(drawnRect.max.x, area.min.x + area.size.x, 0.01f);
    EXPECT_NEAR(drawnRect.max.y, area.min.y + area.size.y, 0.01f);
}

// A game screen under the ads: one button over the whole screen that counts its clicks.
class AdOverlayScreenTest : public UIFixture
{
protected:
    AdOverlayScreenTest()
    {
        GameObject& surface = Box(gameCanvas, "Game button", {0, 0}, kPortrait);
        surface.AddComponent<Image>();
        gameButton = &surface.AddComponent<Button>();
        gameButton->onClick.AddListener([this] { ++gameClicks; });
        MobileAds::Initialize("app");
        video.OnAdRewarded.AddListener([this](RewardBasedVideoAd&, const Reward&) { ++rewards; });
    }

    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5), kStep); }

    // A press and its release, a frame each.
    void TapAt(glm::vec2 point)
    {
        input.Press(kFinger, point);
        Step(1, kStep);
        input.Release(kFinger, point);
        Step(1, kStep);
    }

    void ShowInterstitial()
    {
        interstitial.LoadAd(AdRequest::Builder().Build());
        StepSeconds(0.5);
        ASSERT_TRUE(interstitial.IsLoaded());
        interstitial.Show();
        Step(1, kStep);
    }

    void ShowVideo()
    {
        video.LoadAd(AdRequest::Builder().Build(), "video-unit");
        StepSeconds(0.5);
        ASSERT_TRUE(video.IsLoaded());
        video.Show();
        Step(1, kStep);
    }

    // What the canvases would draw now.
    std::vector<std::string> DrawnTexts()
    {
        drawn.Gather();
        std::vector<std::string> texts;
        for (const UIDrawItem& item : drawn.Items())
            if (item.kind == UIDrawKind::Text)
                texts.push_back(item.text->text);
        return texts;
    }

    // Where the graphic on the object of that name comes in the drawing order, or -1.
    int DrawnIndex(const std::string& name)
    {
        drawn.Gather();
        const std::vector<UIDrawItem>& items = drawn.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Component* graphic = items[i].image != nullptr
                                           ? static_cast<const Component*>(items[i].image)
                                           : items[i].text;
            if (graphic != nullptr && graphic->GetGameObject().name == name)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The drawn graphic on the object of that name, or nullptr; valid until the next look.
    const UIDrawItem* DrawnObject(const std::string& name)
    {
        int index = DrawnIndex(name);
        return index >= 0 ? &drawn.Items()[static_cast<std::size_t>(index)] : nullptr;
    }

    GameObject& gameCanvas = MakeCanvas("Game canvas");
    RecordingDevice device{world};
    SimulatedAdNetwork network{OverlayAds(), AdTiming::FrameClock, 1};
    MobileAds ads{world, network};
    AdOverlayScreen screen{world, input, network, OverlayAds()};
    InterstitialAd interstitial{"unit"};
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    UIDrawList drawn;
    Button* gameButton = nullptr;
    int gameClicks = 0;
    int rewards = 0;
};

TEST_F(AdOverlayScreenTest, AnInterstitialIsDrawnOverTheGameUntilItsCloseButtonIsPressed)
{
    Step(1, kStep);
    EXPECT_THAT(DrawnTexts(), IsEmpty());
    ShowInterstitial();

    std::vector<std::string> texts = DrawnTexts();
    EXPECT_THAT(texts, Contains("Test ad"));
    EXPECT_THAT(texts, Contains("Visit advertiser"));
    EXPECT_THAT(texts, Not(Contains("Close")));  // not closable before its countdown ends
    ASSERT_NE(DrawnObject("Card"), nullptr);
    const UIDrawItem* dim = DrawnObject("Ad");
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->screenRect, (Rect{{0, 0}, kPortrait}));
    ExpectCovers(DrawnObject("Visit advertiser")->screenRect, network.Overlay()->advertiserButton);
    // Drawn after, so over, the game's screen.
    EXPECT_GT(DrawnIndex("Ad"), DrawnIndex("Game button"));

    StepSeconds(2.0);
    ASSERT_TRUE(network.Overlay() && network.Overlay()->canClose);
    const UIDrawItem* close = DrawnObject("Close");
    ASSERT_NE(close, nullptr);
    ScreenRect closeRect = network.Overlay()->closeButton;
    ExpectCovers(close->screenRect, closeRect);
    EXPECT_THAT(DrawnTexts(), Contains("Close"));

    TapAt(Middle(closeRect));
    EXPECT_FALSE(ads.CoversScreen());
    EXPECT_THAT(DrawnTexts(), IsEmpty());
    EXPECT_EQ(gameClicks, 0);
    EXPECT_THAT(device.OpenedUrls(), IsEmpty());
}

TEST_F(AdOverlayScreenTest, AVideoCountsDownOnItsTextAndRingAndWarnsThatClosingEarlyEarnsNothing)
{
    ShowVideo();
    EXPECT_THAT(DrawnTexts(), Contains("Test video"));
    // Checked at every frame of the video and a little past it.
    for (int frame = 0; frame < 72; ++frame) {
        std::optional<AdOverlay> overlay = network.Overlay();
        ASSERT_TRUE(overlay);
        float left = overlay->countdownSeconds;
        std::vector<std::string> texts = DrawnTexts();
        if (left > 0.0f) {
            EXPECT_THAT(texts, Contains(std::to_string(static_cast<int>(std::ceil(left))))) << left;
            const UIDrawItem* ring = DrawnObject("Ring");
            ASSERT_NE(ring, nullptr);
            EXPECT_FLOAT_EQ(ring->image->fillAmount, left / 4.0f);
            EXPECT_THAT(texts, Contains("Close (no reward)"));
            EXPECT_THAT(texts, Not(Contains("Reward earned")));
        } else {
            EXPECT_EQ(DrawnObject("Ring"), nullptr);
            EXPECT_THAT(texts, Contains("Close"));
            EXPECT_THAT(texts, Contains("Reward earned"));
        }
        Step(1, kStep);
    }
    EXPECT_EQ(rewards, 1);
}

struct LanguageCase
{
    const char* code;
    bool russian;
};

void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << (c.code[0] != '\0' ? c.code : "none");
}

class AdOverlayScreenLanguageTest : public AdOverlayScreenTest,
                                    public testing::WithParamInterface<LanguageCase>
{
protected:
    const std::string& Words(const AdOverlayText& text) const
    {
        return GetParam().russian ? text.ru : text.en;
    }
    // The other language's text must never show.
    const std::string& OtherWords(const AdOverlayText& text) const
    {
        return GetParam().russian ? text.en : text.ru;
    }
};

// The network's words follow the device's language, as a real network serves its ads: Russian
// for a Russian device only, English for every other and for a device that does not say.
TEST_P(AdOverlayScreenLanguageTest, TheAdsSpeakTheDevicesLanguage)
{
    RecordingDevice local(world, GetParam().code);
    const AdOverlayTexts& texts = OverlayAds().overlayTexts;
    BannerView banner("banner-unit", AdSize::SmartBanner(), AdPosition::Bottom);
    banner.LoadAd(AdRequest::Builder().Build());
    ShowVideo();
    std::vector<std::string> playing = DrawnTexts();
    for (const AdOverlayText* text :
         {&texts.banner, &texts.videoTitle, &texts.closeWithoutReward, &texts.visitAdvertiser}) {
        EXPECT_THAT(playing, Contains(Words(*text)));
        EXPECT_THAT(playing, Not(Contains(OtherWords(*text))));
    }
    StepSeconds(4.0);
    std::vector<std::string> watched = DrawnTexts();
    EXPECT_THAT(watched, Contains(Words(texts.rewardEarned)));
    EXPECT_THAT(watched, Contains(Words(texts.close)));
    EXPECT_THAT(watched, Not(Contains(OtherWords(texts.close))));

    ASSERT_TRUE(network.PressClose());
    Step(1, kStep);
    ShowInterstitial();
    EXPECT_THAT(DrawnTexts(), Contains(Words(texts.interstitialTitle)));
}

INSTANTIATE_TEST_SUITE_P(Languages, AdOverlayScreenLanguageTest,
                         testing::Values(LanguageCase{"ru", true}, LanguageCase{"ru_RU", true},
                                         LanguageCase{"uk", false}, LanguageCase{"en", false},
                                         LanguageCase{"", false}));

TEST_F(AdOverlayScreenTest, AStillOverlayLaysNothingOutAgain)
{
    ShowVideo();
    StepSeconds(0.25);
    const UIDrawItem* number = DrawnObject("Countdown");
    ASSERT_NE(number, nullptr);
    const Text* countdown = number->text;
    const char* storage = countdown->text.data();
    std::vector<std::pair<const RectTransform*, int>> layouts;
    for (const char* name : {"Card", "Close", "Visit advertiser", "Ring", "Countdown"}) {
        const UIDrawItem* item = DrawnObject(name);
        ASSERT_NE(item, nullptr) << name;
        const Component* graphic =
            item->image != nullptr ? static_cast<const Component*>(item->image) : item->text;
        const RectTransform* rect = graphic->GetGameObject().GetComponent<RectTransform>();
        layouts.emplace_back(rect, rect->LayoutCount());
    }
    // Within the same whole second of the countdown.
    StepSeconds(0.5);
    EXPECT_EQ(countdown->text, "4");
    EXPECT_EQ(countdown->text.data(), storage);
    for (const auto& [rect, count] : layouts)
        EXPECT_EQ(rect->LayoutCount(), count) << rect->GetGameObject().name;
}

enum class PressOn
{
    Close,
    Advertiser,
    Card,
    Corner
};

struct PressCase
{
    const char* name;
    PressOn where;
    bool overlayStays;
    bool opensAdvertiser;
};

void PrintTo(const PressCase& press, std::ostream* out)
{
    *out << press.name;
}

class AdOverlayScreenPressTest : public AdOverlayScreenTest,
                                 public testing::WithParamInterface<PressCase>
{};

TEST_P(AdOverlayScreenPressTest, APressOnAVideoGoesToTheAdAndNeverToTheGame)
{
    const PressCase& press = GetParam();
    ShowVideo();
    AdOverlay overlay = network.Overlay().value();
    glm::vec2 point = kPortrait - glm::vec2(4.0f, 4.0f);
    if (press.where == PressOn::Close)
        point = Middle(overlay.closeButton);
    else if (press.where == PressOn::Advertiser)
        point = Middle(overlay.advertiserButton);
    else if (press.where == PressOn::Card)
        point = DrawnObject("Card")->screenRect.Center();

    TapAt(point);
    EXPECT_EQ(ads.CoversScreen(), press.overlayStays);
    EXPECT_EQ(DrawnObject("Card") != nullptr, press.overlayStays);
    EXPECT_EQ(device.OpenedUrls(), press.opensAdvertiser ? std::vector<std::string>{kAddress}
                                                         : std::vector<std::string>{});
    EXPECT_EQ(gameClicks, 0);
    // Whichever way it ended, closing early forgoes the reward.
    StepSeconds(5.0);
    EXPECT_EQ(rewards, press.overlayStays ? 1 : 0);
    EXPECT_EQ(gameClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AdOverlayScreenPressTest,
    testing::Values(PressCase{"CloseButton", PressOn::Close, false, false},
                    PressCase{"AdvertiserButton", PressOn::Advertiser, false, true},
                    PressCase{"Card", PressOn::Card, true, false},
                    PressCase{"ScreenCorner", PressOn::Corner, true, false}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(AdOverlayScreenTest, APressInTheFrameThatOpensAnAdIsTheGamesNotTheAds)
{
    // Where a full-screen ad's close button sits, learnt from an interstitial.
    ShowInterstitial();
    glm::vec2 close = Middle(network.Overlay()->closeButton);
    StepSeconds(2.0);
    ASSERT_TRUE(network.PressClose());

    // The game's button opens a video on its click; a second finger comes down in that very
    // frame where the video's close button is about to be.
    video.LoadAd(AdRequest::Builder().Build(), "video-unit");
    StepSeconds(0.5);
    gameButton->onClick.AddListener([this] { video.Show(); });
    glm::vec2 middle = 0.5f * kPortrait;
    input.Press(kFinger, middle);
    Step(1, kStep);
    input.Release(kFinger, middle);
    input.Press(kFinger + 1, close);
    Step(1, kStep);
    input.Release(kFinger + 1, close);
    Step(1, kStep);
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(ads.CoversScreen());  // the second finger's press was dispatched to the game

    TapAt(close);
    EXPECT_FALSE(ads.CoversScreen());
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdOverlayScreenTest, TheOverlayOutlivesASceneLoad)
{
    world.RegisterScene("Next", [](World&) {});
    world.LoadSceneNow("Next");
    ShowInterstitial();
    EXPECT_THAT(DrawnTexts(), Contains("Test ad"));
}

// A banner strip takes a click on itself and visits the advertiser; the game keeps every
// press elsewhere.
TEST_F(AdOverlayScreenTest, ABannerTakesOnlyThePressesOnItsStrip)
{
    BannerView banner("banner-unit", AdSize::SmartBanner(), AdPosition::Bottom);
    banner.LoadAd(AdRequest::Builder().Build());
    StepSeconds(0.5);
    const UIDrawItem* strip = DrawnObject("Banner 1");
    ASSERT_NE(strip, nullptr);
    EXPECT_THAT(DrawnTexts(), Contains("Test banner"));
    Rect stripRect = strip->screenRect;

    TapAt(stripRect.Center());
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{kAddress});
    EXPECT_EQ(gameClicks, 0);

    TapAt({stripRect.Center().x, stripRect.min.y - 10.0f});
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(device.OpenedUrls().size(), 1u);

    banner.Destroy();
    Step(1, kStep);
    EXPECT_EQ(DrawnObject("Banner 1"), nullptr);
    TapAt(stripRect.Center());
    EXPECT_EQ(gameClicks, 2);
}

struct ScreenCase
{
    const char* name;
    glm::vec2 pixels;
};

void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.name;
}

class AdOverlayScreenSizeTest : public AdOverlayScreenTest,
                                public testing::WithParamInterface<ScreenCase>
{};

// The window may change size at any time: the strip follows it to the bottom edge.
TEST_P(AdOverlayScreenSizeTest, TheBannerStripSpansTheBottomOfTheScreen)
{
    BannerView banner("banner-unit", AdSize::SmartBanner(), AdPosition::Bottom);
    banner.LoadAd(AdRequest::Builder().Build());
    StepSeconds(0.5);
    glm::vec2 size = GetParam().pixels;
    input.SetScreenSize(size);
    Step(1, kStep);

    const UIDrawItem* strip = DrawnObject("Banner 1");
    ASSERT_NE(strip, nullptr);
    const Rect& rect = strip->screenRect;
    EXPECT_NEAR(rect.min.x, 0.0f, 0.01f);
    EXPECT_NEAR(rect.max.x, size.x, 0.01f);
    EXPECT_NEAR(rect.max.y, size.y, 0.01f);
    // A phone's 50 units: tall enough to press, a small share of the screen.
    EXPECT_GT(rect.Height(), 0.03f * size.y);
    EXPECT_LT(rect.Height(), 0.12f * size.y);
    const UIDrawItem* label = DrawnObject("Label");
    ASSERT_NE(label, nullptr);
    ExpectCovers(label->screenRect, {rect.min, rect.Size()});

    TapAt(rect.Center());
    EXPECT_EQ(device.OpenedUrls().size(), 1u);
    EXPECT_EQ(gameClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdOverlayScreenSizeTest,
                         testing::Values(ScreenCase{"Phone", {720.0f, 1600.0f}},
                                         ScreenCase{"Tablet", {1536.0f, 2048.0f}},
                                         ScreenCase{"Landscape", {1280.0f, 720.0f}}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

// On every screen the card keeps clear of both buttons, so neither is hidden under it.
TEST_P(AdOverlayScreenSizeTest, TheCardLeavesTheButtonsFree)
{
    input.SetScreenSize(GetParam().pixels);
    ShowVideo();
    const UIDrawItem* card = DrawnObject("Card");
    ASSERT_NE(card, nullptr);
    AdOverlay overlay = network.Overlay().value();
    EXPECT_GT(card->screenRect.Height(), 0.25f * GetParam().pixels.y);
    EXPECT_GT(card->screenRect.min.y, overlay.closeButton.min.y + overlay.closeButton.size.y);
    EXPECT_LT(card->screenRect.max.y, overlay.advertiserButton.min.y);
    const UIDrawItem* visit = DrawnObject("Visit advertiser");
    ASSERT_NE(visit, nullptr);
    ExpectCovers(visit->screenRect, overlay.advertiserButton);
    const UIDrawItem* close = DrawnObject("Close");
    ASSERT_NE(close, nullptr);
    ExpectCovers(close->screenRect, overlay.closeButton);
}

}  // namespace
}  // namespace spinshot::testing_ui
