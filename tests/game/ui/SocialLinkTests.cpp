// SocialLink: each button opens its own page once wired at scene start; a page the scene left
// empty opens nothing and is reported once.
#include "game/ui/SocialLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Button.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

// Two buttons and the link component are created directly in the world, with no frame run, so a
// test can still change the component's fields before its first Step() starts it. Presses are made
// by invoking onClick, and their effect is read from the addresses the recording device noted.
constexpr const char* kFirstUrl = "https://example.test/first";
constexpr const char* kSecondUrl = "https://example.test/second";

class SocialLinkTest : public WorldFixture
{
protected:
    SocialLinkTest()
    {
        first = &world.CreateObject("First").AddComponent<Button>();
        second = &world.CreateObject("Second").AddComponent<Button>();
        link = &world.CreateObject("SocialLink").AddComponent<SocialLink>();
        link->firstPageUrl = kFirstUrl;
        link->firstPageButton = Handle<Button>(first);
        link->secondPageUrl = kSecondUrl;
        link->secondPageButton = Handle<Button>(second);
    }
    // The second test ends with a capture still running; stopping it here keeps it out of the next
    // test.
    ~SocialLinkTest() override { Log::StopCapture(); }

    RecordingDevice device{world};
    Button* first = nullptr;
    Button* second = nullptr;
    SocialLink* link = nullptr;
};

TEST_F(SocialLinkTest, EachButtonOpensItsOwnPageFromSceneStart)
{
    first->onClick.Invoke();
    EXPECT_TRUE(device.OpenedUrls().empty()) << "wired when the scene starts";
    Step();
    // Second, first, second: swapped addresses or a button that works only once would both change
    // the list.
    second->onClick.Invoke();
    first->onClick.Invoke();
    second->onClick.Invoke();
    EXPECT_EQ(device.OpenedUrls(), (std::vector<std::string>{kSecondUrl, kFirstUrl, kSecondUrl}));
}

TEST_F(SocialLinkTest, AnEmptyPageOpensNothingAndIsReportedOnce)
{
    Log::StartCapture();
    link->secondPageUrl.clear();
    Step();
    second->onClick.Invoke();
    EXPECT_TRUE(Log::CapturedContains("SocialLink.secondPageUrl is empty"));
    Log::StopCapture();
    // A fresh capture, so the check below concerns only what the second press logs.
    Log::StartCapture();
    second->onClick.Invoke();
    EXPECT_FALSE(Log::CapturedContains("SocialLink.secondPageUrl"));
    first->onClick.Invoke();
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{kFirstUrl});
}

}  // namespace
}  // namespace spinshot
