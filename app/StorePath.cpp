#include "app/StorePath.h"

#include "engine/prefs/SqlitePreferenceStore.h"

#include <fmt/format.h>

#include <string_view>
#include <system_error>

namespace spinshot {

namespace {

// The longest name the store gives SQLite to open: the new file it sets up before renaming it.
constexpr std::string_view kSetUpSuffix = ".new";

// The path as SQLite makes it: absolute, with links and dot components resolved as far as the
// folders exist.
std::filesystem::path AsSqliteSeesIt(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error)
        return folder;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

}  // namespace

std::size_t StorePath::MaxFolderBytes()
{
    // The folder, a slash and the longest file name.
    return kMaxDatabasePathBytes - 1 - std::string_view(SqlitePreferenceStore::kFileName).size() -
           kSetUpSuffix.size();
}

std::string StorePath::ProblemWith(const std::filesystem::path& folder)
{
    std::string resolved = AsSqliteSeesIt(folder).string();
    if (!resolved.empty() && resolved.back() == '/')
        resolved.pop_back();
    if (resolved.size() <= MaxFolderBytes())
        return std::string();
    return fmt::format("the data folder {} is {} bytes long as a full path, and SQLite opens the "
                       "progress file only in a folder of at most {} bytes; choose a shorter one",
                       resolved, resolved.size(), MaxFolderBytes());
}

}  // namespace spinshot
