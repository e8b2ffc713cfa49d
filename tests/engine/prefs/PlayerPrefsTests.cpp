#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

// Leaves the process-wide store as the test found it.
class PlayerPrefsTest : public testing::Test
{
protected:
    void SetUp() override { previous = PlayerPrefs::HasStore() ? &PlayerPrefs::Store() : nullptr; }
    void TearDown() override { PlayerPrefs::SetStore(previous); }

    PreferenceStore* previous = nullptr;
};

TEST_F(PlayerPrefsTest, StoreIsTheOneSetUntilCleared)
{
    MemoryPreferenceStore store;
    PlayerPrefs::SetStore(&store);

    ASSERT_TRUE(PlayerPrefs::HasStore());
    EXPECT_EQ(&PlayerPrefs::Store(), &store);
    PlayerPrefs::Store().SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins", 0), 3);

    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasStore());
}

using PlayerPrefsDeathTest = PlayerPrefsTest;

TEST_F(PlayerPrefsDeathTest, StoreBeforeSetStoreAsserts)
{
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build";
#else
    PlayerPrefs::SetStore(nullptr);
    EXPECT_DEATH(PlayerPrefs::Store(), "before SetStore");
#endif
}

}  // namespace
}  // namespace spinshot
