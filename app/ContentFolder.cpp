#include "app/ContentFolder.h"

#include "engine/platform/sdl/ExecutableFolder.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace spinshot {

namespace {

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

Result<std::filesystem::path> ContentFolder::Find(const std::string& commandLineFolder)
{
    using FindResult = Result<std::filesystem::path>;
    if (!commandLineFolder.empty())
        return std::filesystem::path(commandLineFolder);
    Result<std::filesystem::path> executable = ExecutableFolder::Get();
    if (!executable.Ok())
        return FindResult::Failure(fmt::format(
            "cannot find the game's settings files ({}); name their folder with --content-dir",
            executable.Error()));

    std::filesystem::path installed =
        (executable.Value() / SPINSHOT_INSTALLED_CONTENT).lexically_normal();
    if (IsFolder(installed))
        return installed;

    // A build tree: the file holds the checkout's content folder relative to the executable's.
    std::filesystem::path linkFile = executable.Value() / SPINSHOT_CONTENT_LINK_FILE;
    std::string linked;
    if (std::ifstream link(linkFile); link && std::getline(link, linked) && !linked.empty()) {
        std::filesystem::path checkout = (executable.Value() / linked).lexically_normal();
        if (IsFolder(checkout))
            return checkout;
        return FindResult::Failure(fmt::format(
            "cannot find the game's settings files: {} is not a folder (as {} says; was the "
            "checkout moved away from its build?); name their folder with --content-dir",
            checkout.string(), linkFile.string()));
    }
    return FindResult::Failure(fmt::format(
        "cannot find the game's settings files: {} is not a folder and {} does not name the "
        "checkout's; is the game installed in full? Name their folder with --content-dir",
        installed.string(), linkFile.string()));
}

}  // namespace spinshot
