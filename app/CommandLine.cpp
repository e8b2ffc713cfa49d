#include "app/CommandLine.h"

#include "app/StorePath.h"
#include "engine/ads/AdSettings.h"
#include "engine/platform/sdl/UserDataPath.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <regex>
#include <sstream>

namespace spinshot {

namespace {

constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 8192;

struct WindowSize
{
    int width = 0;
    int height = 0;
};

// WIDTHxHEIGHT, or nothing for any other text or a side out of range.
std::optional<WindowSize> ReadSize(const std::string& text)
{
    static const std::regex pattern(R"(([0-9]{1,5})x([0-9]{1,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    WindowSize size{std::stoi(match[1]), std::stoi(match[2])};
    auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    if (!inRange(size.width) || !inRange(size.height))
        return std::nullopt;
    return size;
}

// A finite number from min to max; CLI::Range would let "nan" through.
CLI::Validator NumberFromTo(double min, double max)
{
    std::ostringstream expected;
    expected << "expected a number from " << min << " to " << max;
    return CLI::Validator(
        [min, max, message = expected.str()](std::string& text) {
            std::size_t used = 0;
            double value = 0.0;
            try {
                value = std::stod(text, &used);
            } catch (const std::exception&) {
                return message;
            }
            bool ok = used == text.size() && std::isfinite(value) && value >= min && value <= max;
            return ok ? std::string() : message;
        },
        "NUMBER");
}

// A whole number in decimal from min to max. Left to CLI11, "-1" became the largest seed and a
// number past the type's range its largest value, both without a word.
template <typename Whole> CLI::Validator WholeNumberFromTo(Whole min, Whole max)
{
    std::string message =
        "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, message](std::string& text) {
            Whole value{};
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, value);
            bool ok = error == std::errc() && stop == end && value >= min && value <= max;
            return ok ? std::string() : message;
        },
        "WHOLE");
}

// A capture request's text, read by `parse` (ScreenshotRequest's).
template <typename Parse> CLI::Validator Capture(Parse parse, const char* name)
{
    return CLI::Validator(
        [parse](std::string& text) {
            std::string error;
            return parse(text, error) ? std::string() : error;
        },
        name);
}

// A folder whose store SQLite can open. An empty text would quietly mean the per-user folder.
CLI::Validator DataFolder()
{
    return CLI::Validator(
        [](std::string& text) {
            if (text.empty())
                return std::string("expected a folder, not an empty text");
            return StorePath::ProblemWith(text);
        },
        "DIR");
}

// What --help says after the flags: the data folder this run would use, the keys and the exit
// codes.
std::string HelpFooter()
{
    Result<std::filesystem::path> dataFolder =
        UserDataPath::Named(StorePath::kOrganisation, StorePath::kApplication);
    std::string folder = dataFolder.Ok() ? dataFolder.Value().string() : dataFolder.Error();
    return "\nData folder: " + folder +
           " (progress, analytics, screenshots; --data-dir chooses another)\n"
           "\nKeys:\n"
           "  click, touch  fire (hold: once a second); press the buttons\n"
           "  Enter, Up     fire as a tap does; on a panel, press the button with the ring\n"
           "  arrows        move the ring over the buttons of panels and menus\n"
           "  Backspace     back out of a panel\n"
           "  F11           switch between the window and fullscreen\n"
           "  Space         save a screenshot in the data folder's screenshots/\n"
           "  Esc           pause and go on (the pause's Quit ends the run, saving); closes the "
           "Records panel\n"
           "  A controller plays too: A fires and presses, the d-pad moves, B backs out, Start "
           "pauses\n"
           "\nExit codes:\n"
           "  0  the run ended normally, or --help or --version\n"
           "  1  the game could not start (no display, the data folder in use, no settings "
           "files found) or the frames ran out before --levels\n"
           "  2  a bad flag value, or a settings file the game cannot use\n"
           "  3  with --autoplay, the run broke a rule of the level\n";
}

}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv, std::optional<int>& exitCode)
{
    CommandLine line;
    CLI::App app("Spinshot: paint the turning towers, one tap at a time.", "spinshot");
    app.set_version_flag("--version", "spinshot " SPINSHOT_VERSION, "Print the version and exit");
    app.footer(HelpFooter());
    app.add_flag("--headless", line.headless, "Run without a window on a fixed 1/60 s clock");
    app.add_flag("--fixed-step", line.fixedStep,
                 "Run the window on the fixed 1/60 s clock as fast as it can, without sound "
                 "and without the window's mouse or touch, so that a seed, a data folder and a "
                 "frame give the same picture every time");
    app.add_option("--frames", line.frames, "Stop after N frames (0: run until quit)")
        ->check(WholeNumberFromTo(0LL, std::numeric_limits<long long>::max()));
    app.add_option("--seed", line.seed, "Seed of the random generator, for reproducible runs")
        ->check(WholeNumberFromTo(std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()));
    app.add_option("--data-dir", line.dataDir,
                   "Folder of the saved progress (default: the per-user data folder)")
        ->check(DataFolder());
    app.add_option("--content-dir", line.contentDir, "Folder of the game's settings files")
        ->check(CLI::ExistingDirectory);
    CLI::Option* autoplay =
        app.add_flag("--autoplay", line.autoplay, "Let the bot play, tapping as a player would");
    // The bot's own flags: without the bot they would be dropped without a word.
    app.add_option("--levels", line.levels,
                   "With --autoplay: stop after N completed levels (0: no limit)")
        ->check(WholeNumberFromTo(0, std::numeric_limits<int>::max()))
        ->needs(autoplay);
    app.add_flag("--shop", line.shop,
                 "With --autoplay: at the start of each level, buy the cheapest skin the coins "
                 "cover and select it")
        ->needs(autoplay);
    app.add_flag("--records", line.records,
                 "With --autoplay: before the first shot, open the menu and the Records panel, "
                 "look at them a moment and close both")
        ->needs(autoplay);
    app.add_flag("--patterns", line.patterns,
                 "With --autoplay: before the first shot, open the menu, turn the paint patterns "
                 "on and close the menu")
        ->needs(autoplay);
    app.add_option("--bot-misses", line.botMisses,
                   "With --autoplay: shots per level the bot fires at a painted segment on "
                   "purpose, to try the second chance (default 0)")
        ->check(CLI::Range(0, 100))
        ->needs(autoplay);
    app.add_flag("--monkey", line.monkey,
                 "With --autoplay: the bot plays as a careless person, tapping, holding and "
                 "pressing every button at random moments; a broken rule of the level ends the "
                 "run with exit code 3")
        ->needs(autoplay);
    app.add_flag("--stats", line.stats, "Print a line per completed level and a total at exit");
    app.add_option_function<std::string>(
           "--size",
           [&line](const std::string& text) {
               WindowSize size = ReadSize(text).value();  // the check below has passed
               line.windowWidth = size.width;
               line.windowHeight = size.height;
           },
           "Window size in window pixels, WIDTHxHEIGHT (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ReadSize(text)
                           ? std::string()
                           : "expected WIDTHxHEIGHT, each side " + std::to_string(kMinWindowSide) +
                                 " to " + std::to_string(kMaxWindowSide) + " (such as 540x960)";
            },
            "WIDTHxHEIGHT"));
    app.add_option("--screenshot", line.screenshot,
                   "After the run's frames, write the frame at twice the window's drawable size "
                   "as PNG (needs the window)");
    std::vector<std::string> screenshotsAt;
    app.add_option("--screenshot-at", screenshotsAt,
                   "Write a picture as --screenshot does once WHEN comes, and go on: a frame "
                   "number, or a moment with an optional count and frames after it (hit3+6: 6 "
                   "frames after the third hit); may be repeated; the run ends after the last "
                   "picture")
        ->check(Capture(ScreenshotRequest::ParseScreenshot, "WHEN:FILE"));
    std::vector<std::string> clips;
    app.add_option("--clip-frames", clips,
                   "From WHEN on, write COUNT pictures at the window's drawable size, one every "
                   "second frame, as FOLDER/frame-00000.png on, for a video tool to join")
        ->check(Capture(ScreenshotRequest::ParseClip, "WHEN:COUNT:FOLDER"));
    app.add_option("--ad-fill", line.adFillRate,
                   "Share of ad requests the simulated network fills, 0 to 1 (default: "
                   "content/ads.json)")
        ->check(NumberFromTo(0.0, 1.0));
    app.add_option("--ad-delay", line.adDelaySeconds,
                   "Seconds of real time an ad takes to load (default: content/ads.json)")
        ->check(NumberFromTo(0.0, AdSettings::kMaxLoadDelaySeconds));
    app.add_option("--lang", line.language,
                   "Language of the texts instead of the system's: ru or en")
        ->check(CLI::IsMember({"ru", "en"}));
    app.add_flag("--fps", line.showFps,
                 "Show the frame time and frame rate in the top-left corner");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitCode = 0;
        return line;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        exitCode = 0;
        return line;
    } catch (const CLI::ParseError& error) {
        std::cerr << "spinshot: " << error.what() << "\nRun with --help for the options.\n";
        exitCode = 2;
        return line;
    }
    if (line.monkey && (line.shop || line.records || line.patterns || line.botMisses > 0)) {
        std::cerr << "spinshot: --shop, --records, --patterns and --bot-misses steer the careful "
                     "bot; --monkey visits the shop, the records and the menu and misses on its "
                     "own: drop them or --monkey\nRun with --help for the options.\n";
        exitCode = 2;
    }
    std::string unused;
    for (const std::string& text : screenshotsAt)
        line.captures.push_back(*ScreenshotRequest::ParseScreenshot(text, unused));
    for (const std::string& text : clips)
        line.captures.push_back(*ScreenshotRequest::ParseClip(text, unused));
    if (line.headless && !line.screenshot.empty()) {
        std::cerr << "spinshot: --screenshot needs the window, and --headless renders nothing; "
                     "drop one of them\nRun with --help for the options.\n";
        exitCode = 2;
    } else if (line.headless && !line.captures.empty()) {
        std::cerr << "spinshot: --screenshot-at and --clip-frames need the window, and "
                     "--headless renders nothing; drop one of them\nRun with --help for the "
                     "options.\n";
        exitCode = 2;
    }
    return line;
}

}  // namespace spinshot
