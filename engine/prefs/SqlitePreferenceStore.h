// The preference store on disk: prefs.sqlite in the user data directory, one SQLite table in WAL
// mode. The platform layer opens it at start-up; writes of a frame become durable at Commit.
#pragma once

#include "engine/core/Result.h"
#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    // How long a frame waits at most for another program's lock on the file (a backup, a
    // sqlite3 shell) before its commit is put off to the next frame.
    static constexpr std::chrono::milliseconds kBusyWait{1000};
    // The same, while commits are already failing: the game plays on at its pace meanwhile. The
    // store's last commit, when it closes, waits the whole kBusyWait again.
    static constexpr std::chrono::milliseconds kRetryBusyWait{20};

    // Creates dataDir if it is missing. A file that cannot be read as our table is never
    // overwritten: it is moved aside to prefs.sqlite.corrupt-<time>, one line says so in the
    // log, and the store starts empty. A table that reads well but would refuse or change what
    // the game writes (a CHECK, a value column that converts) is moved aside the same way, its
    // rows carried over as they read into a fresh file. Fails, leaving the file alone, when the
    // directory cannot be made or the file cannot be opened at all (another program holds it,
    // no access).
    static Result<std::unique_ptr<SqlitePreferenceStore>>
    Open(const std::filesystem::path& dataDir);

    // Commits what is still pending; what cannot be committed then is logged as lost.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // Writes stay in memory until Commit, and reads answer the newest value set. Rows once read
    // are answered from memory too: scenes read their keys every frame, and one game holds the
    // data folder (DataDirectoryLock), so nobody else changes the rows meanwhile. A read that
    // SQLite refuses is logged once per key and returns the default.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    // Writes everything set since the last commit that landed in one transaction; does no I/O
    // when nothing is pending. When SQLite refuses (busy past the wait, disk full, I/O error)
    // the writes stay pending, merged with later ones, and the next Commit tries them again:
    // one warning when commits start failing, one line when they land again.
    bool Commit() override;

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

    // A key's value as the store knows it: found is false for a key that is not stored.
    struct Row
    {
        bool found = false;
        std::string kind;
        int valueType = 0;  // SQLite's type of the value
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };

    SqlitePreferenceStore(std::filesystem::path databaseFile, DatabasePtr openDatabase);

    Result<bool> PrepareStatements();
    static int OnBusy(void* store, int attempts);
    bool KeepWaiting();
    void Set(std::string_view key, Row row);
    // The key's row from memory or the file; nullptr when SQLite refused the read.
    const Row* Read(std::string_view key) const;
    // One transaction of every pending write; the error message when it did not land.
    std::optional<std::string> WritePending();
    // Each gives SQLite's error message when it failed.
    std::optional<std::string> RunOnce(sqlite3_stmt* statement);
    std::optional<std::string> WriteRow(const std::string& key, const Row& row);
    void RollBack();
    void ReportFailure(std::string_view key, std::string_view action) const;

    std::filesystem::path file;
    DatabasePtr database;
    StatementPtr selectStatement;
    StatementPtr upsertStatement;
    StatementPtr deleteStatement;
    StatementPtr beginStatement;
    StatementPtr commitStatement;
    StatementPtr rollbackStatement;
    std::vector<std::string> pendingKeys;  // set since the last commit that landed, in order
    bool commitsFailing = false;
    bool closing = false;
    // The end of this frame's wait for locks, from its first wait to the end of its Commit.
    std::optional<std::chrono::steady_clock::time_point> waitEnds;
    mutable std::set<std::string, std::less<>> reportedKeys;
    mutable std::map<std::string, Row, std::less<>> rows;  // the newest value of a key read or set
};

}  // namespace spinshot
