// Whether SQLite can open the preference store in a data folder. SQLite refuses a database
// whose full path (made absolute, links resolved) is longer than 504 bytes, and the store sets
// a new file up as prefs.sqlite.new beside prefs.sqlite. The command line checks --data-dir
// with it and GameRunner the per-user folder, so that a long path is named as the reason
// instead of SQLite's "unable to open database file".
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace spinshot {

class StorePath
{
public:
    static constexpr std::size_t kMaxDatabasePathBytes = 504;
    // The names of the per-user data folder (UserDataPath), the default home of the store.
    static constexpr const char* kOrganisation = "Spinshot";
    static constexpr const char* kApplication = "spinshot";

    // The longest folder path, in bytes, whose store SQLite opens.
    static std::size_t MaxFolderBytes();
    // Empty when the store's files in `folder` are within SQLite's reach; otherwise why not,
    // naming the folder and both lengths.
    static std::string ProblemWith(const std::filesystem::path& folder);
};

}  // namespace spinshot
