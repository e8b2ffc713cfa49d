// SdlDevice's opener of addresses: SDL hands an address to xdg-open as its argument, so only a
// web address may get there; anything else (a file, another program's scheme, a text xdg-open
// would take for an option) is refused with a warning and never reaches the opener.
#include "engine/platform/sdl/SdlDevice.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "tests/engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH that appends each argument it gets to a file.
class SdlDeviceTest : public testing::Test
{
protected:
    SdlDeviceTest()
    {
        const char* path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "";
        fs::path opener = directory.Path() / "xdg-open";
        TempDirectory::Write(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" +
                                         Opened().string() + "'; done\n");
        fs::permissions(opener, fs::perms::owner_all);
        setenv("PATH", (directory.Path().string() + ":" + oldPath).c_str(), 1);
        Log::StartCapture();
    }
    ~SdlDeviceTest() override
    {
        Log::StopCapture();
        setenv("PATH", oldPath.c_str(), 1);
    }

    fs::path Opened() const { return directory.Path() / "opened"; }

    // The opener runs in a process of its own: waits until it has written, or gives up.
    std::string OpenedOnceThere() const
    {
        std::string opened;
        for (int wait = 0; wait < 200 && !opened.ends_with('\n'); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            opened = TempDirectory::Read(Opened());
        }
        return opened;
    }

    TempDirectory directory;
    std::string oldPath;
    ManualClock clock;
    World world{clock};
    SdlDevice device{world, "en"};
};

TEST_F(SdlDeviceTest, OnlyAWebAddressReachesTheOpener)
{
    for (const char* refused : {"--manual", "-x https://a.example", "file:///etc/passwd",
                                "javascript:alert(1)", "https://a.example/a b", ""}) {
        EXPECT_FALSE(device.OpenUrl(refused)) << refused;
        EXPECT_TRUE(Log::CapturedContains(std::string("not opening '") + refused + "'")) << refused;
    }
    ASSERT_TRUE(device.OpenUrl("https://spinshot.example/news"));

    EXPECT_EQ(OpenedOnceThere(), "https://spinshot.example/news\n")
        << "the refused addresses never got there";
}

}  // namespace
}  // namespace spinshot
