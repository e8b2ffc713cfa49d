// Puts the game together for one run: the store in the data folder, the settings, the
// world with its physics, the scenes, and the frame loop until the frame budget or a quit.
#pragma once

#include "app/CommandLine.h"

namespace spinshot {

class GameRunner
{
public:
    explicit GameRunner(CommandLine commandLine) : commandLine(std::move(commandLine)) {}
    // The process exit code: 0 after a normal run, 2 when a settings file under the content
    // folder cannot be used (as for a bad flag), 1 when the game could not start otherwise (or
    // a bot's frame budget ended before its levels), 3 when the game broke a rule of its levels
    // under a bot's play (said in one line on stderr).
    int Run();

private:
    CommandLine commandLine;
};

}  // namespace spinshot
