// The event system's rule for full-screen ads: while one covers the screen, the game below
// takes no input.
#include "engine/ui/EventSystem.h"

#include "engine/ads/AdRequest.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "tests/engine/ui/UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace spinshot::testing_ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

AdSettings QuickAds()
{
    AdSettings settings;
    settings.loadDelaySeconds = 0.25f;
    settings.interstitialCloseDelaySeconds = 0.5f;
    return settings;
}

// A box over the whole screen, and a loaded interstitial.
class EventSystemUnderAdTest : public UIFixture
{
protected:
    EventSystemUnderAdTest()
    {
        Box(canvas, "Screen", {0, 0}, kPortrait).AddComponent<PressRecorder>();
        MobileAds::Initialize("app");
        ad.LoadAd(AdRequest::Builder().Build());
        Step(20);
    }

    static constexpr glm::vec2 kMiddle{540, 960};
    GameObject& canvas = MakeCanvas();
    SimulatedAdNetwork network{QuickAds(), AdTiming::FrameClock, 1};
    MobileAds ads{world, network};
    InterstitialAd ad{"unit"};
};

TEST_F(EventSystemUnderAdTest, TheGameTakesNoPressWhileAnAdIsUpAndAllAgainAfter)
{
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    Tap(kMiddle);
    Drag(kMiddle, kMiddle + glm::vec2(0, 300), 3);
    EXPECT_THAT(pointerLog, IsEmpty());

    input.Press(kFinger, kMiddle);
    Step(40);
    ASSERT_TRUE(network.PressClose());
    input.Release(kFinger, kMiddle);  // a press made under the ad ends unheard
    Step();
    EXPECT_THAT(pointerLog, IsEmpty());

    Tap(kMiddle);
    EXPECT_THAT(pointerLog, ElementsAre("Screen.Enter", "Screen.Down", "Screen.Up", "Screen.Click",
                                        "Screen.Exit"));
}

TEST_F(EventSystemUnderAdTest, APressHeldFromBeforeTheAdEndsWithoutAClick)
{
    input.Press(kFinger, kMiddle);
    Step();
    ad.Show();
    input.Release(kFinger, kMiddle);
    Step();
    EXPECT_THAT(pointerLog, ElementsAre("Screen.Enter", "Screen.Down", "Screen.Up", "Screen.Exit"));
}

}  // namespace
}  // namespace spinshot::testing_ui
