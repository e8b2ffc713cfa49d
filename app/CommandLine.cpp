#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace spinshot {

CommandLine CommandLine::Parse(int argc, char** argv, std::optional<int>& exitCode)
{
    CommandLine line;
    CLI::App app("Spinshot: paint the turning towers, one tap at a time.", "spinshot");
    app.add_flag("--headless", line.headless, "Run without a window on a fixed 1/60 s clock");
    app.add_option("--frames", line.frames, "Stop after N frames (0: run until quit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", line.seed, "Seed of the random generator, for reproducible runs");
    app.add_option("--data-dir", line.dataDir,
                   "Folder of the saved progress (default: the per-user data folder)");
    app.add_option("--content-dir", line.contentDir, "Folder of the game's settings files")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--autoplay", line.autoplay, "Let the bot play, tapping as a player would");
    app.add_option("--levels", line.levels,
                   "With --autoplay: stop after N completed levels (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--stats", line.stats, "Print a line per completed level and a total at exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        exitCode = 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << "spinshot: " << error.what() << "\nRun with --help for the options.\n";
        exitCode = 2;
    }
    return line;
}

}  // namespace spinshot
