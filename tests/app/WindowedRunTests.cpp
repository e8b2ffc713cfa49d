// Runs the spinshot executable in a real window, as a player would start it. CTest runs this
// suite under Xvfb; the one case without a display takes the display away from its child.
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace spinshot {
namespace {

struct Picture
{
    int width = 0;
    int height = 0;
    std::size_t colours = 0;  // distinct RGBA values: a blank or only-cleared capture has one
};

std::optional<Picture> ReadPng(const std::filesystem::path& file)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return std::nullopt;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        std::uint32_t colour = 0;
        std::memcpy(&colour, pixels + 4 * i, 4);
        colours.insert(colour);
    }
    stbi_image_free(pixels);
    return Picture{width, height, colours.size()};
}

class SpinshotWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr)
            << "these tests open windows: run them under xvfb-run, as ctest does";
        folder = std::filesystem::temp_directory_path() /
                 ("spinshot-window-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string DataDir() const { return " --data-dir " + (folder / "data").string(); }

    std::filesystem::path folder;
};

TEST_F(SpinshotWindow, RunsItsFramesInAWindowAndExitsCleanly)
{
    RunResult run = RunSpinshot("--frames 30 --seed 3" + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("window 540x960"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "prefs.sqlite"));
}

TEST_F(SpinshotWindow, TheBotPlaysInTheWindow)
{
    RunResult run = RunSpinshot("--autoplay --frames 120 --seed 7" + DataDir());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(SpinshotWindow, WithoutADisplayItSaysSoInOneLineAndExitsWithOne)
{
    RunResult run =
        RunSpinshot("--frames 5" + DataDir(), Capture::ErrorsOnly,
                    "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// A player at the keyboard of a real window, through xdotool: Enter accepts the consent, Esc
// opens the pause (and no longer quits), the arrows go down to its Quit button and Enter ends
// the run long before its frames are up, with the progress saved.
TEST_F(SpinshotWindow, EscapeOpensThePauseWhoseQuitTheKeysReach)
{
    std::filesystem::path script = folder / "player.sh";
    std::ofstream(script) << "game=" SPINSHOT_BINARY "\n"
                          << "data=" << (folder / "data").string() << "\n"
                          << R"(
$game --frames 100000 --seed 3 --data-dir "$data" >/dev/null 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --name '^Spinshot$' | head -1)
[ -n "$window" ] || { echo no-window; kill $pid; exit 1; }
sleep 2
# One key a second: the pause opens in the frame after its Esc.
for key in Return Escape wait Down Down Return; do
    if [ $key = wait ]; then
        sleep 2
        kill -0 $pid 2>/dev/null || echo ended-at-escape
        continue
    fi
    xdotool key --window "$window" $key
    sleep 1
done
for i in $(seq 150); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
if kill -0 $pid 2>/dev/null; then echo still-running; kill $pid; fi
wait $pid
echo exit=$?
)";
    RunResult run = RunCommand("bash " + script.string() + " 2>&1");
    EXPECT_EQ(run.output.find("ended-at-escape"), std::string::npos) << "Esc quit the game";
    EXPECT_NE(run.output.find("exit=0"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "prefs.sqlite"));
}

struct SizeCase
{
    const char* name;
    const char* arguments;
    int width;  // of the window, in window coordinates (Xvfb has no high-DPI scaling)
    int height;
};

class SpinshotWindowSize : public SpinshotWindow, public testing::WithParamInterface<SizeCase>
{};

// The capture has twice the drawable's size, which under Xvfb is the window's size.
TEST_P(SpinshotWindowSize, TheWindowAndItsScreenshotHaveTheAskedSize)
{
    std::filesystem::path shot = folder / "shot.png";
    RunResult run = RunSpinshot(std::string(GetParam().arguments) + " --frames 20 --seed 5" +
                                DataDir() + " --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string expected =
        "window " + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    std::optional<Picture> picture = ReadPng(shot);
    ASSERT_TRUE(picture) << shot << " is not a PNG";
    EXPECT_EQ(picture->width, 2 * GetParam().width);
    EXPECT_EQ(picture->height, 2 * GetParam().height);
    EXPECT_GT(picture->colours, 100u) << "the capture shows no drawn frame";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SpinshotWindowSize,
    testing::Values(SizeCase{"Default", "", 540, 960},
                    SizeCase{"Small", "--size 300x500", 300, 500},
                    SizeCase{"Landscape", "--autoplay --size 800x450", 800, 450}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

struct UnwritableCase
{
    const char* name;
    const char* shot;         // under the test's folder, or an absolute path
    const char* environment;  // in front of the command
    const char* says;
};

class SpinshotUnwritableShot : public SpinshotWindow,
                               public testing::WithParamInterface<UnwritableCase>
{};

// A screenshot written in part would pass for a picture: it is reported, exit code 1, and
// neither a cut picture nor a part file stays behind.
TEST_P(SpinshotUnwritableShot, NamesTheFileExitsWithOneAndLeavesNothing)
{
    const UnwritableCase& c = GetParam();
    std::filesystem::path shot =
        c.shot[0] == '/' ? std::filesystem::path(c.shot) : folder / "shots" / c.shot;
    std::filesystem::create_directories(folder / "shots");
    if (std::string_view(c.name) == "Folder")
        std::filesystem::create_directory(shot);
    struct stat before = {};
    bool existed = stat(shot.c_str(), &before) == 0;

    RunResult run = RunSpinshot("--frames 3" + DataDir() + " --screenshot " + shot.string(),
                                Capture::Everything, c.environment);

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("spinshot: cannot write " + shot.string() + ": "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    struct stat after = {};
    EXPECT_EQ(stat(shot.c_str(), &after) == 0, existed);
    if (existed) {
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "replaced";
    }
    std::filesystem::path beside = shot.parent_path();
    if (std::filesystem::exists(beside)) {
        for (const auto& entry : std::filesystem::directory_iterator(beside))
            EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos)
                << entry.path();
    }
    if (std::string_view(c.name) == "Folder") {
        EXPECT_TRUE(std::filesystem::is_empty(shot));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, SpinshotUnwritableShot,
    testing::Values(
        UnwritableCase{"MissingFolder", "no-such-folder/shot.png", "", "No such file"},
        UnwritableCase{"DeviceThatIsAlwaysFull", "/dev/full", "", "is a character device"},
        UnwritableCase{"Folder", "shot.png", "", "is a directory"},
        // A full disk, without filling one: writes past the file size limit fail part of the
        // way through, as a full disk's do (the limit's signal ignored, as a shell may).
        UnwritableCase{"DiskFull", "shot.png", "trap '' XFSZ; prlimit --fsize=65536",
                       "File too large"}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

struct BadWindowFlag
{
    const char* arguments;
    const char* says;
};

class SpinshotBadWindowFlag : public SpinshotWindow,
                              public testing::WithParamInterface<BadWindowFlag>
{};

TEST_P(SpinshotBadWindowFlag, ExitsWithTwoAndSaysWhatWasExpected)
{
    RunResult run = RunSpinshot(std::string(GetParam().arguments) + DataDir());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "a bad flag must stop before the run";
}

INSTANTIATE_TEST_SUITE_P(Flags, SpinshotBadWindowFlag,
                         testing::Values(BadWindowFlag{"--size 540", "WIDTHxHEIGHT"},
                                         BadWindowFlag{"--size 540x960x2", "WIDTHxHEIGHT"},
                                         BadWindowFlag{"--size wide", "WIDTHxHEIGHT"},
                                         BadWindowFlag{"--size 0x960", "WIDTHxHEIGHT"},
                                         BadWindowFlag{"--size 99x960", "WIDTHxHEIGHT"},
                                         BadWindowFlag{"--size 540x8193", "WIDTHxHEIGHT"},
                                         BadWindowFlag{"--size -540x960", "--size"},
                                         BadWindowFlag{"--headless --screenshot shot.png",
                                                       "needs the window"}));

}  // namespace
}  // namespace spinshot
