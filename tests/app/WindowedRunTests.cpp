// Runs the spinshot executable in a real window, as a player would start it. CTest runs this
// suite under Xvfb; the one case without a display takes the display away from its child, and
// one presses a button with the X server's own pointer (xdotool), as a player's mouse would.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/SpinshotProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {
namespace {

struct Picture
{
    int width = 0;
    int height = 0;
    std::size_t colours = 0;  // distinct RGBA values: a blank or only-cleared capture has one
    std::vector<std::uint32_t> pixels;
};

// Pixels that differ between two pictures of one size.
std::size_t DifferentPixels(const Picture& a, const Picture& b)
{
    std::size_t different = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        different += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return different;
}

std::optional<Picture> ReadPng(const std::filesystem::path& file)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return std::nullopt;
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(width) * height);
    std::memcpy(colours.data(), pixels, colours.size() * 4);
    stbi_image_free(pixels);
    std::size_t distinct = std::set<std::uint32_t>(colours.begin(), colours.end()).size();
    return Picture{width, height, distinct, std::move(colours)};
}

// The RGB pixels of a PNG, rows from the top.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // 0 (black) to 1 (white).
    float Luminance(int x, int y) const
    {
        const std::uint8_t* at = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
        return (0.2126f * at[0] + 0.7152f * at[1] + 0.0722f * at[2]) / 255.0f;
    }
};

std::optional<Pixels> ReadPixels(const std::filesystem::path& file)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (data == nullptr)
        return std::nullopt;
    Pixels pixels{width, height, std::vector<std::uint8_t>(data, data + 3 * width * height)};
    stbi_image_free(data);
    return pixels;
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

// Neither the store nor its lock nor the per-user folder is made for a run that cannot start.
TEST_F(SpinshotWindow, WithoutADisplayItSaysSoInOneLineAndMakesNothing)
{
    const std::string noDisplay =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u SDL_VIDEODRIVER";
    RunResult run = RunSpinshot("--frames 5" + DataDir(), Capture::ErrorsOnly, noDisplay);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_NE(run.output.find("needs a display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));

    std::filesystem::path home = folder / "home";
    std::filesystem::create_directories(home);
    run = RunSpinshot("--frames 5", Capture::ErrorsOnly,
                      noDisplay + " XDG_DATA_HOME=" + home.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the per-user data folder was made";
}

// The darkest luminance in a square of the picture, and how many of its pixels are dark: the
// menu toggle's icon is three dark bars on a white disc.
struct Point
{
    int x = 0;
    int y = 0;
};

struct IconInk
{
    float darkest = 1.0f;
    int darkPixels = 0;
};

IconInk InkIn(const Pixels& picture, Point centre, int half)
{
    IconInk ink;
    for (int y = centre.y - half; y < centre.y + half; ++y)
        for (int x = centre.x - half; x < centre.x + half; ++x) {
            float luminance = picture.Luminance(x, y);
            ink.darkest = std::min(ink.darkest, luminance);
            ink.darkPixels += luminance < 0.4f ? 1 : 0;
        }
    return ink;
}

// A press of the menu toggle by the X server's pointer, as a mouse would make it, leaves the
// toggle's icon as dark as a run without the press shows it (it once took the button's
// near-white highlight colour and vanished).
TEST_F(SpinshotWindow, ARealPointersPressLeavesTheMenuTogglesIconDark)
{
    // Straight into the game scene: the consent given, the menu told to go on.
    auto seed = [](const std::filesystem::path& data) {
        auto store = SqlitePreferenceStore::Open(data);
        ASSERT_TRUE(store.Ok()) << store.Error();
        store.Value()->SetInt("spinshot.PrivacyPolicyOnStart", 1);
        store.Value()->SetInt("spinshot.GameScreen", 1);
        store.Value()->Commit();
    };
    // The toggle's centre in the 540x960 window: 92 of the 1080x1920 reference, halved.
    constexpr int kToggleX = 46;
    constexpr int kToggleY = 46;
    const std::string arguments = " --frames 360 --seed 3 --size 540x960";
    std::filesystem::path untouched = folder / "untouched.png";
    seed(folder / "quiet");
    RunResult quiet = RunSpinshot(arguments + " --data-dir " + (folder / "quiet").string() +
                                  " --screenshot " + untouched.string());
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;

    // The game in the background; once its window shows, the pointer moves onto the toggle
    // and clicks, and the run goes on to its last frame and its picture.
    std::filesystem::path pressed = folder / "pressed.png";
    seed(folder / "pressed");
    std::filesystem::path script = folder / "press.sh";
    {
        std::ofstream out(script);
        out << SPINSHOT_BINARY << arguments << " --data-dir " << (folder / "pressed").string()
            << " --screenshot " << pressed.string() << " &\n"
            << "game=$!\n"
            << "window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Spinshot$' | "
               "head -n 1)\n"
            << "sleep 2\n"
            << "xdotool mousemove --window \"$window\" " << kToggleX << " " << kToggleY
            << " click 1 && echo clicked\n"
            << "wait $game\n";
    }
    RunResult run;
    if (FILE* pipe = popen(("timeout -k 5 120 sh " + script.string() + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t read = fread(buffer, 1, sizeof buffer, pipe))
            run.output.append(buffer, read);
        int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("clicked"), std::string::npos) << run.output;

    std::optional<Pixels> before = ReadPixels(untouched);
    std::optional<Pixels> after = ReadPixels(pressed);
    ASSERT_TRUE(before && after);
    // The capture is at twice the window's size.
    IconInk was = InkIn(*before, {2 * kToggleX, 2 * kToggleY}, 30);
    IconInk is = InkIn(*after, {2 * kToggleX, 2 * kToggleY}, 30);
    ASSERT_GT(was.darkPixels, 100) << "the untouched icon is dark";
    EXPECT_LE(is.darkest, was.darkest + 0.05f);
    EXPECT_GE(is.darkPixels, was.darkPixels * 8 / 10);
    // The press reached the game: the menu has dropped down, its sound switch (a white disc
    // with a dark icon, 226 units down) where the untouched run shows sky.
    auto whiteAndDark = [](const Pixels& picture) {
        int white = 0;
        int dark = 0;
        for (int y = 226 - 40; y < 226 + 40; ++y)
            for (int x = 92 - 40; x < 92 + 40; ++x) {
                float luminance = picture.Luminance(x, y);
                white += luminance > 0.88f ? 1 : 0;
                dark += luminance < 0.4f ? 1 : 0;
            }
        return white > 1000 && dark > 100;
    };
    EXPECT_FALSE(whiteAndDark(*before));
    EXPECT_TRUE(whiteAndDark(*after)) << "the menu did not open";
}

// Today a windowed run's frames follow the machine's clock, the ad network its own thread, and
// the pointer the window opens under; with --fixed-step a seed, a data folder and a frame give
// one picture. The second run also takes pictures along the way, which must change nothing.
TEST_F(SpinshotWindow, FixedStepRunsOfOneSeedOnCopiesOfOneDataFolderDrawTheSamePicture)
{
    RunResult start = RunSpinshot("--headless --frames 5 --seed 1" + DataDir());
    ASSERT_EQ(start.exitCode, 0) << start.output;
    for (const char* copy : {"first", "second"})
        std::filesystem::copy(folder / "data", folder / copy,
                              std::filesystem::copy_options::recursive);
    std::string run = "--fixed-step --autoplay --frames 900 --seed 9 --data-dir ";
    // Side by side, as on two machines: neither waits for the other.
    std::future<RunResult> first = std::async(std::launch::async, [&] {
        return RunSpinshot(run + (folder / "first").string() + " --screenshot " +
                           (folder / "first.png").string());
    });
    RunResult second = RunSpinshot(run + (folder / "second").string() + " --screenshot " +
                                   (folder / "second.png").string() +
                                   " --screenshot-at 300:" + (folder / "at300.png").string() +
                                   " --screenshot-at 900:" + (folder / "at900.png").string());
    RunResult firstRun = first.get();
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;

    std::optional<Picture> a = ReadPng(folder / "first.png");
    std::optional<Picture> b = ReadPng(folder / "second.png");
    std::optional<Picture> at300 = ReadPng(folder / "at300.png");
    std::optional<Picture> at900 = ReadPng(folder / "at900.png");
    ASSERT_TRUE(a && b && at300 && at900) << "a picture is missing";
    EXPECT_GT(a->colours, 100u) << "the capture shows no drawn frame";
    ASSERT_EQ(a->pixels.size(), b->pixels.size());
    EXPECT_EQ(DifferentPixels(*a, *b), 0u);
    EXPECT_EQ(DifferentPixels(*a, *at900), 0u) << "--screenshot-at 900 is the 900th frame";
    EXPECT_GT(DifferentPixels(*a, *at300), 0u) << "the game did not move from frame 300 to 900";
}

// The paint patterns show on the tower and its walls, and change nothing else: on one seed and
// one stored level (13, whose second stage stands pre-painted tiers among its walls) the bot's
// run draws the same HUD and scenery with them on as off, and the tower differs.
TEST_F(SpinshotWindow, PaintPatternsChangeTheTowersLookAndNothingElse)
{
    auto picture = [this](int patterns) {
        std::filesystem::path data = folder / ("patterns" + std::to_string(patterns));
        {
            auto store = SqlitePreferenceStore::Open(data);
            EXPECT_TRUE(store.Ok()) << store.Error();
            if (!store.Ok())
                return std::optional<Picture>();
            store.Value()->SetInt("spinshot.PrivacyPolicyOnStart", 1);
            store.Value()->SetInt("spinshot.GameScreen", 1);
            store.Value()->SetInt("spinshot.Level", 13);
            store.Value()->SetInt("spinshot.PaintPatterns", patterns);
            store.Value()->Commit();
        }
        std::filesystem::path shot = folder / ("patterns" + std::to_string(patterns) + ".png");
        RunResult run = RunSpinshot("--fixed-step --autoplay --seed 5 --frames 20000 --size 540x960"
                                    " --data-dir " +
                                    data.string() + " --screenshot-at ready2+20:" + shot.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadPng(shot);
    };
    // One after the other: a window opening beside a running one takes its focus, and a game
    // whose window loses the focus pauses.
    std::optional<Picture> plain = picture(0);
    std::optional<Picture> marked = picture(1);
    ASSERT_TRUE(plain && marked) << "a picture is missing";
    ASSERT_EQ(plain->width, marked->width);
    ASSERT_EQ(plain->pixels.size(), marked->pixels.size());
    EXPECT_GT(DifferentPixels(*plain, *marked), plain->pixels.size() / 200)
        << "the patterns do not show";
    // The HUD's band at the top and the road and tank at the bottom are pixel for pixel the
    // same: the game went the same way.
    auto rowsDiffer = [&](int from, int to) {
        std::size_t different = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < plain->width; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * plain->width + x;
                different += plain->pixels[i] != marked->pixels[i] ? 1 : 0;
            }
        return different;
    };
    EXPECT_EQ(rowsDiffer(0, plain->height / 8), 0u);
    EXPECT_EQ(rowsDiffer(plain->height * 3 / 4, plain->height), 0u);
}

// One run takes each picture at its moment, a clip from another, and ends at its last picture:
// the bot has not yet won level 1 when the offer after its planned miss is taken.
TEST_F(SpinshotWindow, PicturesAtMomentsAndAClipComeFromOneRunThatEndsAtTheLast)
{
    std::filesystem::path clip = folder / "clip";
    RunResult run =
        RunSpinshot("--fixed-step --autoplay --bot-misses 1 --seed 3 --frames 20000 --stats" +
                    DataDir() + " --screenshot-at hit+6:" + (folder / "hit.png").string() +
                    " --screenshot-at fail+40:" + (folder / "fail.png").string() +
                    " --clip-frames shot:4:" + clip.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("total: levels 0,"), std::string::npos) << run.output;
    for (const char* name : {"hit.png", "fail.png"}) {
        std::optional<Picture> picture = ReadPng(folder / name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width, 1080) << name;
        EXPECT_EQ(picture->height, 1920) << name;
        EXPECT_GT(picture->colours, 100u) << name;
    }
    for (int i = 0; i < 4; ++i) {
        std::filesystem::path file = clip / ("frame-0000" + std::to_string(i) + ".png");
        std::optional<Picture> picture = ReadPng(file);
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->width, 540) << "a clip's picture has the window's size";
        EXPECT_EQ(picture->height, 960);
    }
    EXPECT_FALSE(std::filesystem::exists(clip / "frame-00004.png"));
}

TEST_F(SpinshotWindow, AMomentTheRunDoesNotReachIsReportedWithExitCodeOne)
{
    std::filesystem::path shot = folder / "done.png";
    RunResult run = RunSpinshot("--fixed-step --frames 30 --seed 3" + DataDir() +
                                " --screenshot-at complete:" + shot.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("spinshot: --screenshot-at complete:" + shot.string() +
                              ": not written: the run ended after 30 frames, when 'complete' "
                              "had come 0 times"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(SpinshotWindow, APictureThatCannotBeWrittenEndsTheRunWithExitCodeOne)
{
    std::filesystem::path later = folder / "later.png";
    RunResult run =
        RunSpinshot("--fixed-step --frames 600 --seed 3" + DataDir() +
                    " --screenshot-at 5:/dev/full --screenshot-at 500:" + later.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("spinshot: cannot write /dev/full: "), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("not written"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(later)) << "the run went on";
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
