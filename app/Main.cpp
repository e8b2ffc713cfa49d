#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv)
{
    std::optional<int> exitCode;
    spinshot::CommandLine commandLine = spinshot::CommandLine::Parse(argc, argv, exitCode);
    if (exitCode)
        return *exitCode;
    return spinshot::GameRunner(std::move(commandLine)).Run();
}
