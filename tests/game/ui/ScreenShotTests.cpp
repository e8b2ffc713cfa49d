// ScreenShot: each press of the space key asks the screen capture for the next numbered file
// at twice the resolution; holding the key takes one; numbers whose file already exists are
// passed over, so an earlier launch's screenshots are never overwritten.
#include "game/ui/ScreenShot.h"

#include "engine/core/Log.h"
#include "engine/device/RecordingScreenCapture.h"
#include "engine/input/KeyboardInput.h"
#include "tests/common/WorldFixture.h"
#include "tests/engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

class ScreenShotTest : public WorldFixture
{
protected:
    ScreenShotTest()
    {
        shots.folder = folder;
        Log::StartCapture();
    }
    ~ScreenShotTest() override { Log::StopCapture(); }

    void TapSpace()
    {
        keys.Press(Key::Space);
        Step();
        keys.Release(Key::Space);
        Step();
    }

    // The names of the files asked for, checking that each went to the folder at scale 2.
    std::vector<std::string> AskedFor() const
    {
        std::vector<std::string> names;
        for (const CaptureRequest& request : capture.Requests()) {
            EXPECT_EQ(request.file.parent_path(), folder);
            EXPECT_EQ(request.scale, 2);
            names.push_back(request.file.filename().string());
        }
        return names;
    }

    TempDirectory data;
    std::filesystem::path folder = data.Path() / "screenshots";
    KeyboardInput keys{world};
    RecordingScreenCapture capture{world};
    ScreenShot& shots = world.CreateObject("ScreenShot").AddComponent<ScreenShot>();
};

TEST_F(ScreenShotTest, EachPressTakesTheNextNumberAndAHeldKeyTakesOne)
{
    TapSpace();
    EXPECT_EQ(AskedFor(), (std::vector<std::string>{"screenshot0.png"}))
        << "taken in the frame of the press";
    TapSpace();
    TapSpace();
    keys.Press(Key::Space);
    Step(30);
    keys.Release(Key::Space);
    Step();
    EXPECT_EQ(AskedFor(), (std::vector<std::string>{"screenshot0.png", "screenshot1.png",
                                                    "screenshot2.png", "screenshot3.png"}));
    EXPECT_EQ(shots.ShotCounter(), 4);
    EXPECT_TRUE(Log::CapturedContains("no screen")) << "a run without a screen says so";
    EXPECT_FALSE(std::filesystem::exists(folder)) << "a run without a screen writes nothing";
}

TEST_F(ScreenShotTest, OtherKeysTakeNothing)
{
    for (Key key : {Key::Enter, Key::Escape, Key::ArrowUp}) {
        keys.Press(key);
        Step();
        keys.Release(key);
        Step();
    }
    EXPECT_TRUE(capture.Requests().empty());
}

struct ExistingCase
{
    const char* name;
    std::vector<int> existing;  // numbers of files already in the folder
    std::vector<std::string> taken;
    std::vector<std::string> otherFiles = {};  // also in the folder
};

class ScreenShotExisting : public ScreenShotTest, public testing::WithParamInterface<ExistingCase>
{};

TEST_P(ScreenShotExisting, FilesAlreadyThereAreNotOverwritten)
{
    std::filesystem::create_directories(folder);
    for (int number : GetParam().existing)
        TempDirectory::Write(folder / ScreenShot::FileName(number), "earlier");
    for (const std::string& name : GetParam().otherFiles)
        TempDirectory::Write(folder / name, "other");
    TapSpace();
    TapSpace();
    TapSpace();
    EXPECT_EQ(AskedFor(), GetParam().taken);
    for (int number : GetParam().existing)
        EXPECT_EQ(TempDirectory::Read(folder / ScreenShot::FileName(number)), "earlier");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ScreenShotExisting,
    testing::Values(
        ExistingCase{"Empty", {}, {"screenshot0.png", "screenshot1.png", "screenshot2.png"}},
        ExistingCase{
            "SecondExists", {1}, {"screenshot0.png", "screenshot2.png", "screenshot3.png"}},
        // An earlier launch left two: this one goes on after them.
        ExistingCase{
            "EarlierLaunch", {0, 1}, {"screenshot2.png", "screenshot3.png", "screenshot4.png"}},
        ExistingCase{"Gaps", {0, 2, 3}, {"screenshot1.png", "screenshot4.png", "screenshot5.png"}},
        // Other files do not count, nor numbers written differently.
        ExistingCase{"OtherNames",
                     {},
                     {"screenshot0.png", "screenshot1.png", "screenshot2.png"},
                     {"screenshot00.png", "screenshot1.jpg", "Screenshot2.png"}}),
    [](const testing::TestParamInfo<ExistingCase>& info) { return info.param.name; });

TEST_F(ScreenShotTest, WithoutADataFolderNothingIsTakenAndItSaysSoOnce)
{
    shots.folder.clear();
    TapSpace();
    TapSpace();
    EXPECT_TRUE(capture.Requests().empty());
    int warnings = 0;
    for (const LogEntry& entry : Log::Captured())
        warnings +=
            entry.level == LogLevel::Warning && entry.text.find("ScreenShot") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// A capture that cannot write its file, as on a full disk.
class FailingScreenCapture final : public ScreenCapture
{
public:
    explicit FailingScreenCapture(World& world) : world(&world)
    {
        world.SetService<ScreenCapture>(this);
    }
    ~FailingScreenCapture() override { world->SetService<ScreenCapture>(nullptr); }
    FailingScreenCapture(const FailingScreenCapture&) = delete;
    FailingScreenCapture& operator=(const FailingScreenCapture&) = delete;

    Result<bool> Capture(const std::filesystem::path& file, int) override
    {
        return Result<bool>::Failure("cannot write " + file.string() + ": No space left on device");
    }

private:
    World* world;
};

class ScreenShotFailing : public WorldFixture
{
protected:
    ScreenShotFailing()
    {
        shots.folder = data.Path();
        Log::StartCapture();
    }
    ~ScreenShotFailing() override { Log::StopCapture(); }

    TempDirectory data;
    KeyboardInput keys{world};
    FailingScreenCapture capture{world};
    ScreenShot& shots = world.CreateObject("ScreenShot").AddComponent<ScreenShot>();
};

TEST_F(ScreenShotFailing, EachPictureThatCannotBeWrittenIsLoggedByNameAndTheNextTakesANewNumber)
{
    for (int press = 0; press < 2; ++press) {
        keys.Press(Key::Space);
        Step();
        keys.Release(Key::Space);
        Step();
    }
    std::vector<std::string> errors;
    for (const LogEntry& entry : Log::Captured())
        if (entry.level == LogLevel::Error)
            errors.push_back(entry.text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "ScreenShot: cannot write " + (data.Path() / "screenshot0.png").string() +
                             ": No space left on device");
    EXPECT_NE(errors[1].find("screenshot1.png"), std::string::npos) << errors[1];
    EXPECT_FALSE(Log::CapturedContains("saved"));
    EXPECT_EQ(shots.ShotCounter(), 2);
}

}  // namespace
}  // namespace spinshot
