// The preference store on disk: prefs.sqlite in the user data directory, one SQLite table in WAL
// mode. The platform layer opens it at start-up; writes of a frame become durable at Commit.
#pragma once

#include "engine/core/Result.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace spinshot {

class SqlitePreferenceStore final : public PreferenceStore
{
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Creates dataDir if it is missing. A file that cannot be read as our table is never
    // overwritten: it is moved aside to prefs.sqlite.corrupt-<time>, one line says so in the
    // log, and the store starts empty. Fails, leaving the file alone, when the directory cannot
    // be made or the file cannot be opened at all (another program holds it, no access).
    static Result<std::unique_ptr<SqlitePreferenceStore>>
    Open(const std::filesystem::path& dataDir);

    // Commits what is still pending.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // A write or read that SQLite refuses (disk full, locked file...) is logged once per key and
    // leaves the store usable; reads then return the default. Rows once read are answered from
    // memory until the key is written again: scenes read their keys every frame, and one game
    // holds the data folder (DataDirectoryLock), so nobody else changes the file meanwhile.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    // Commits the transaction that the first write after the last Commit opened; does no I/O
    // when nothing was written. A failed commit is logged once; when SQLite keeps the
    // transaction open the next Commit retries it, otherwise the frame's writes are lost.
    void Commit() override;

    const std::filesystem::path& File() const { return file; }

private:
    struct DatabaseCloser
    {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer
    {
        void operator()(sqlite3_stmt* statement) const;
    };
    using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePreferenceStore(std::filesystem::path databaseFile, DatabasePtr openDatabase);

    Result<bool> PrepareStatements();
    bool BeginWrite(std::string_view key);
    template <typename BindValue>
    void Write(std::string_view key, const char* kind, BindValue bindValue);
    // A row as read: found is false for a key that is not stored.
    struct Row
    {
        bool found = false;
        std::string kind;
        int valueType = 0;  // SQLite's type of the value column
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };
    // The key's row from memory or the file; nullptr when SQLite refused the read.
    const Row* Read(std::string_view key) const;
    void Forget(std::string_view key);
    void ForgetRowsIfRolledBack();
    void ReportFailure(std::string_view key, std::string_view action) const;
    void NotePending(std::string_view key);

    std::filesystem::path file;
    DatabasePtr database;
    StatementPtr selectStatement;
    StatementPtr upsertStatement;
    StatementPtr deleteStatement;
    StatementPtr beginStatement;
    StatementPtr commitStatement;
    std::vector<std::string> pendingKeys;  // written since the last Commit, for the error log
    bool commitFailureReported = false;
    mutable std::set<std::string, std::less<>> reportedKeys;
    mutable std::map<std::string, Row, std::less<>> rows;  // read since their last write
};

}  // namespace spinshot
