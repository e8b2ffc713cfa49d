// A test hook of the store's kill harness (tests/reliability): wraps the game's store and tells
// a pipe about every commit. GameRunner puts it in front of the store only when the
// SPINSHOT_COMMIT_REPORT_FD environment variable names a descriptor, never in a player's run.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace spinshot {

// Before each commit of written values, one line
//   begin <n> <key>=<kind>:<value> ...
// with every key this run has written and its value as the commit will leave it (kind int,
// float or string; "-" for a deleted key), and once the commit has returned
//   done <n>
// when it landed, or
//   failed <n>
// when the store keeps the writes for the next commit, which then begins with them again.
// Keys and string values are percent-encoded (space, '%', '=' and bytes outside printable
// ASCII), floats printed in their shortest exact form.
class CommitReportingStore final : public PreferenceStore
{
public:
    static constexpr const char* kEnvironmentVariable = "SPINSHOT_COMMIT_REPORT_FD";

    // The descriptor the variable names, or nothing when it is unset; a value that is not a
    // descriptor number is logged and ignored.
    static std::optional<int> DescriptorFromEnvironment();

    CommitReportingStore(std::unique_ptr<PreferenceStore> wrapped, int reportDescriptor);

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    bool Commit() override;

private:
    void Note(std::string_view key, std::string value);
    void Report(const std::string& line);

    std::unique_ptr<PreferenceStore> store;
    int descriptor;
    std::map<std::string, std::string, std::less<>> written;  // key -> "kind:value" or "-"
    bool pending = false;  // written, or left pending by a failed commit
    long long commits = 0;
    bool reportFailed = false;
};

}  // namespace spinshot
