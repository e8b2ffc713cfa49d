// The behaviour every preference store shares, run over the in-memory store, the SQLite store
// reading its own pending writes, and the SQLite store reading back what it committed to disk.
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include "tests/engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace spinshot {
namespace {

enum class StoreKind
{
    Memory,
    SqlitePending,
    SqliteReopened
};

const char* StoreKindName(StoreKind kind)
{
    switch (kind) {
    case StoreKind::Memory:
        return "Memory";
    case StoreKind::SqlitePending:
        return "SqlitePending";
    case StoreKind::SqliteReopened:
        return "SqliteReopened";
    }
    return "Unknown";
}

void PrintTo(StoreKind kind, std::ostream* out)
{
    *out << StoreKindName(kind);
}

class PreferenceStoreTest : public testing::TestWithParam<StoreKind>
{
protected:
    void SetUp() override { store = Make(); }

    // The store to read back from: for SqliteReopened, what the file holds after Commit and a
    // fresh Open; otherwise the same store, with nothing committed.
    PreferenceStore& Reread()
    {
        if (GetParam() == StoreKind::SqliteReopened) {
            store->Commit();
            store.reset();
            store = Make();
        }
        return *store;
    }

    std::unique_ptr<PreferenceStore> Make()
    {
        if (GetParam() == StoreKind::Memory)
            return std::make_unique<MemoryPreferenceStore>();
        auto opened = SqlitePreferenceStore::Open(directory.Path());
        if (!opened.Ok()) {
            ADD_FAILURE() << opened.Error();
            return std::make_unique<MemoryPreferenceStore>();
        }
        return std::move(opened.Value());
    }

    TempDirectory directory;
    std::unique_ptr<PreferenceStore> store;
};

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_P(PreferenceStoreTest, MissingKeysGiveTheDefaults)
{
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 42), 42);
    EXPECT_EQ(store->GetFloat("coins", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("coins", "none"), "none");
}

TEST_P(PreferenceStoreTest, ExtremeValuesRoundTrip)
{
    const std::vector<int> ints = {0, -1, 1, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -123.456f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    const std::vector<std::string> strings = {"",
                                              "Tank",
                                              std::string("nul\0inside", 10),
                                              "Привет, мир",
                                              "x'); DROP TABLE prefs;--",
                                              std::string(100000, 'z')};
    for (std::size_t i = 0; i < ints.size(); ++i)
        store->SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        store->SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        store->SetString("string" + std::to_string(i), strings[i]);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    PreferenceStore& read = Reread();
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(read.GetInt("int" + std::to_string(i), 7), ints[i]) << "int " << i;
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_TRUE(SameBits(read.GetFloat("float" + std::to_string(i), 7.0f), floats[i]))
            << "float " << i << " read " << read.GetFloat("float" + std::to_string(i), 7.0f);
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(read.GetString("string" + std::to_string(i), "default"), strings[i])
            << "string " << i;
    EXPECT_TRUE(std::isnan(read.GetFloat("nan", 7.0f)));
}

TEST_P(PreferenceStoreTest, UnusualKeysAreKeptApart)
{
    const std::vector<std::string> keys = {
        "",     " ",      "x'); DROP TABLE prefs;--", "x\"; DELETE FROM prefs; --",
        "%_*?", "Монеты", std::string("a\0b", 3),     "a",
        "A"};
    for (std::size_t i = 0; i < keys.size(); ++i)
        store->SetInt(keys[i], static_cast<int>(i) + 100);

    PreferenceStore& read = Reread();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(read.HasKey(keys[i])) << "key " << i;
        EXPECT_EQ(read.GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key " << i;
    }
    EXPECT_FALSE(read.HasKey("x"));
}

TEST_P(PreferenceStoreTest, GetOfAnotherKindGivesTheDefault)
{
    store->SetInt("level", 7);
    store->SetFloat("volume", 7.0f);
    store->SetString("name", "7");

    PreferenceStore& read = Reread();
    EXPECT_EQ(read.GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(read.GetString("level", "default"), "default");
    EXPECT_EQ(read.GetInt("volume", -1), -1);
    EXPECT_EQ(read.GetString("volume", "default"), "default");
    EXPECT_EQ(read.GetInt("name", -1), -1);
    EXPECT_EQ(read.GetFloat("name", -1.0f), -1.0f);
    EXPECT_TRUE(read.HasKey("level"));
    EXPECT_TRUE(read.HasKey("volume"));
    EXPECT_TRUE(read.HasKey("name"));
}

TEST_P(PreferenceStoreTest, SettingAgainReplacesValueAndKind)
{
    store->SetInt("coins", 1);
    store->SetInt("coins", 2);
    store->SetInt("skin", 3);
    store->SetString("skin", "gold");

    PreferenceStore& read = Reread();
    EXPECT_EQ(read.GetInt("coins", -1), 2);
    EXPECT_EQ(read.GetString("skin", "none"), "gold");
    EXPECT_EQ(read.GetInt("skin", -1), -1);
}

TEST_P(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey)
{
    store->SetInt("coins", 5);
    store->SetString("name", "Tank");
    store->DeleteKey("coins");
    store->DeleteKey("never set");

    PreferenceStore& read = Reread();
    EXPECT_FALSE(read.HasKey("coins"));
    EXPECT_EQ(read.GetInt("coins", -1), -1);
    EXPECT_EQ(read.GetString("name", "none"), "Tank");

    read.SetInt("coins", 9);
    EXPECT_EQ(Reread().GetInt("coins", -1), 9);
}

TEST_P(PreferenceStoreTest, DeleteAfterCommitRemovesTheStoredKey)
{
    store->SetInt("coins", 5);
    store->Commit();
    store->DeleteKey("coins");

    EXPECT_FALSE(Reread().HasKey("coins"));
}

// A store may answer reads from memory: every read after a write or delete must still see it.
TEST_P(PreferenceStoreTest, EachReadSeesTheWriteBeforeIt)
{
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    store->SetInt("coins", 5);
    EXPECT_TRUE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", -1), 5);
    store->SetInt("coins", 6);
    EXPECT_EQ(store->GetInt("coins", -1), 6);
    store->Commit();
    EXPECT_EQ(store->GetInt("coins", -1), 6);
    store->SetString("coins", "many");
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    EXPECT_EQ(store->GetString("coins", "none"), "many");
    store->DeleteKey("coins");
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetString("coins", "none"), "none");
    store->SetFloat("coins", 1.5f);
    EXPECT_EQ(store->GetFloat("coins", -1.0f), 1.5f);

    EXPECT_EQ(Reread().GetFloat("coins", -1.0f), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(AllStores, PreferenceStoreTest,
                         testing::Values(StoreKind::Memory, StoreKind::SqlitePending,
                                         StoreKind::SqliteReopened),
                         [](const testing::TestParamInfo<StoreKind>& param) {
                             return std::string(StoreKindName(param.param));
                         });

}  // namespace
}  // namespace spinshot
