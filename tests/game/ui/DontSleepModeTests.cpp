// DontSleepMode switches the device's screen saver off when its scene starts, and a run
// without a device is left alone.
#include "game/ui/DontSleepMode.h"

#include "engine/device/RecordingDevice.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

class DontSleepModeTest : public WorldFixture
{};

TEST_F(DontSleepModeTest, TheScreenSaverGoesOffWhenTheSceneStarts)
{
    RecordingDevice device(world);
    world.CreateObject("DontSleepMode").AddComponent<DontSleepMode>();
    EXPECT_TRUE(device.ScreenSaverEnabled()) << "not before the scene starts";
    Step();
    EXPECT_FALSE(device.ScreenSaverEnabled());
}

TEST_F(DontSleepModeTest, WithoutADeviceNothingHappens)
{
    world.CreateObject("DontSleepMode").AddComponent<DontSleepMode>();
    Step();
    RecordingDevice device(world);
    Step();
    EXPECT_TRUE(device.ScreenSaverEnabled()) << "it asks once, at the start";
}

}  // namespace
}  // namespace spinshot
