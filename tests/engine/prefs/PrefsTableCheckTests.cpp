// Which preference files the store keeps using, which it carries over into a fresh file and
// which it cannot read: the verdict over a table of schemas a later version, another program or
// a damaged file may leave.
#include "engine/prefs/PrefsTableCheck.h"

#include "tests/engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace spinshot {
namespace {

using Fit = PrefsTableCheck::Fit;

constexpr const char* kOurs = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

struct Schema
{
    const char* name;
    std::string sql;
    Fit fit;
};

void PrintTo(const Schema& schema, std::ostream* out)
{
    *out << schema.name;
}

std::string Ours(const std::string& more)
{
    return std::string(kOurs) + ";" + more;
}

// The prefs table with these columns after (key, type, value), and what follows the list.
std::string Prefs(const std::string& columns, const std::string& after = "")
{
    return "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value" + columns + ")" +
           after;
}

const Schema kSchemas[] = {
    {"Ours", kOurs, Fit::Usable},
    {"NothingYet", "", Fit::Usable},
    {"AnotherTableBeside", Ours("CREATE TABLE achievements(name TEXT, at INTEGER)"), Fit::Usable},
    {"AnIndexOnAnotherTable",
     Ours("CREATE TABLE achievements(name TEXT, at INTEGER); CREATE INDEX a ON achievements(at)"),
     Fit::Usable},
    {"ExtraColumnTakingNull", Prefs(", changed INTEGER"), Fit::Usable},
    {"ExtraColumnWithADefault", Prefs(", changed INTEGER NOT NULL DEFAULT -5"), Fit::Usable},
    {"ExtraColumnWithAStringDefault", Prefs(", note TEXT NOT NULL DEFAULT 'it''s'"), Fit::Usable},
    {"ExtraColumnWithTheTime", Prefs(", at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP"), Fit::Usable},
    {"ExtraColumnWithAParenthesisedNumber", Prefs(", n REAL NOT NULL DEFAULT (1.5e3)"),
     Fit::Usable},
    {"ExtraColumnNamedCheck", Prefs(", \"check\" INTEGER"), Fit::Usable},
    {"CheckInAComment", Prefs(" -- check this later\n"), Fit::Usable},
    {"PlainIndexOnType", Ours("CREATE INDEX prefs_type ON prefs(type)"), Fit::Usable},
    {"PlainIndexOnValueAndKey", Ours("CREATE INDEX prefs_value ON prefs(value, key)"), Fit::Usable},
    {"ValueDeclaredBlob",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value BLOB)", Fit::Usable},
    {"WithoutRowid", Prefs("", " WITHOUT ROWID"), Fit::Usable},
    {"StrictWithValueAny",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT", Fit::Usable},
    {"ColumnsInAnotherOrder", "CREATE TABLE prefs(value, type TEXT NOT NULL, key TEXT PRIMARY KEY)",
     Fit::Usable},
    {"UppercaseNames", "CREATE TABLE PREFS(KEY TEXT PRIMARY KEY, TYPE TEXT NOT NULL, VALUE)",
     Fit::Usable},

    {"ValueText", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT)",
     Fit::CarryOver},
    {"ValueReal", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value REAL)",
     Fit::CarryOver},
    {"ValueInteger", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value INT)",
     Fit::CarryOver},
    {"ValueNumeric", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NUMERIC)",
     Fit::CarryOver},
    {"ValueVarchar",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value VARCHAR(10))",
     Fit::CarryOver},
    {"ValueNotNull", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)",
     Fit::CarryOver},
    {"CheckOnValue",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value CHECK(value < 1000))",
     Fit::CarryOver},
    {"CheckAsATableConstraint", Prefs(", CHECK(length(key) < 40)"), Fit::CarryOver},
    {"ExtraColumnNeedingAValue", Prefs(", owner TEXT NOT NULL"), Fit::CarryOver},
    {"ExtraColumnNotNullDefaultNull", Prefs(", owner TEXT NOT NULL DEFAULT NULL"), Fit::CarryOver},
    {"ExtraColumnWithAComputedDefault", Prefs(", n INTEGER DEFAULT (abs(-9223372036854775807-1))"),
     Fit::CarryOver},
    {"ExtraColumnWithStringsJoined", Prefs(", n TEXT DEFAULT ('a' || 'b')"), Fit::CarryOver},
    {"GeneratedColumn", Prefs(", size INTEGER GENERATED ALWAYS AS (length(value)) STORED"),
     Fit::CarryOver},
    {"UniqueIndexOnValue", Ours("CREATE UNIQUE INDEX prefs_value ON prefs(value)"), Fit::CarryOver},
    {"UniqueColumn", Prefs(", slot INTEGER UNIQUE"), Fit::CarryOver},
    {"PartialIndex", Ours("CREATE INDEX prefs_ints ON prefs(value) WHERE type = 'int'"),
     Fit::CarryOver},
    {"ExpressionIndex", Ours("CREATE INDEX prefs_lower ON prefs(lower(key))"), Fit::CarryOver},
    {"KeysComparedWithoutCase",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, type TEXT NOT NULL, value)",
     Fit::CarryOver},
    {"StrictWithValueText",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT) STRICT",
     Fit::CarryOver},
    {"StrictWithADefaultThatMayNotFit",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY, n INTEGER "
     "DEFAULT 'x') STRICT",
     Fit::CarryOver},

    {"TriggerOnPrefs", Ours("CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END"),
     Fit::Unreadable},
    {"TriggerOnAnotherTable",
     Ours("CREATE TABLE log(line TEXT); CREATE TRIGGER t AFTER INSERT ON log BEGIN SELECT 1; END"),
     Fit::Unreadable},
    {"ViewBeside", Ours("CREATE VIEW everything AS SELECT * FROM prefs"), Fit::Unreadable},
    {"PrefsIsAView",
     "CREATE TABLE store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
     "CREATE VIEW prefs AS SELECT * FROM store",
     Fit::Unreadable},
    {"PrefsIsAnIndex", "CREATE TABLE other(a); CREATE INDEX prefs ON other(a)", Fit::Unreadable},
    {"OtherTablesOnly", "CREATE TABLE scores(player TEXT, points INTEGER)", Fit::Unreadable},
    {"PrefsWithOtherColumns", "CREATE TABLE prefs(name TEXT, amount INTEGER)", Fit::Unreadable},
    {"KeyNotUnique", "CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value)", Fit::Unreadable},
    {"KeyAndTypeTheKeyTogether",
     "CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value, PRIMARY KEY(key, type))",
     Fit::Unreadable},
    {"IntegerKey", "CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT NOT NULL, value)",
     Fit::Unreadable},
};

class PrefsTableCheckTest : public testing::TestWithParam<Schema>
{
protected:
    PrefsTableCheck::Verdict CheckMade(const std::string& sql)
    {
        std::string file = (directory.Path() / "made.sqlite").string();
        sqlite3* database = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(database);
        // A fresh connection reads the schema as the store's start-up would.
        EXPECT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        PrefsTableCheck::Verdict verdict = PrefsTableCheck::Check(database);
        sqlite3_close(database);
        return verdict;
    }

    TempDirectory directory;
};

const char* FitName(Fit fit)
{
    switch (fit) {
    case Fit::Usable:
        return "usable";
    case Fit::CarryOver:
        return "carry over";
    case Fit::Unreadable:
        return "unreadable";
    case Fit::Inaccessible:
        return "inaccessible";
    }
    return "?";
}

TEST_P(PrefsTableCheckTest, GivesTheFitOfTheSchema)
{
    PrefsTableCheck::Verdict verdict = CheckMade(GetParam().sql);

    EXPECT_STREQ(FitName(verdict.fit), FitName(GetParam().fit)) << verdict.reason;
    EXPECT_EQ(verdict.reason.empty(), GetParam().fit == Fit::Usable) << verdict.reason;
}

INSTANTIATE_TEST_SUITE_P(Schemas, PrefsTableCheckTest, testing::ValuesIn(kSchemas),
                         [](const testing::TestParamInfo<Schema>& info) {
                             return std::string(info.param.name);
                         });

// An index whose definition covers rows it does not hold: reads through it would miss them.
// Only the full integrity check finds it.
TEST_F(PrefsTableCheckTest, AnIndexThatLostRowsMakesTheFileUnreadable)
{
    std::string sql = Ours("INSERT INTO prefs VALUES('spinshot.Level', 'int', 25),"
                           "('spinshot.Money', 'int', 900);"
                           "CREATE INDEX prefs_type ON prefs(type) WHERE key = 'spinshot.Level';"
                           "PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET sql = 'CREATE INDEX prefs_type ON prefs(type)'"
                           " WHERE name = 'prefs_type';");

    PrefsTableCheck::Verdict verdict = CheckMade(sql);

    EXPECT_STREQ(FitName(verdict.fit), FitName(Fit::Unreadable)) << verdict.reason;
    EXPECT_NE(verdict.reason.find("integrity check"), std::string::npos) << verdict.reason;
}

}  // namespace
}  // namespace spinshot
