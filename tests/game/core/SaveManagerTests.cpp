// Stored values read within the range the game can use: a value out of it is put right, saved
// so, and the rest of the store is left alone.
#include "game/core/SaveManager.h"

#include "tests/common/WorldFixture.h"

#include <limits>
#include <ostream>

namespace spinshot {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class SaveManagerTest : public WorldFixture
{};

struct RangeCase
{
    bool stored;
    int value;
    int read;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    if (c.stored)
        *out << "stored " << c.value;
    else
        *out << "absent";
}

class SaveManagerRangeTest : public SaveManagerTest, public testing::WithParamInterface<RangeCase>
{};

TEST_P(SaveManagerRangeTest, AValueOutOfRangeReadsAsTheNearestBoundAndIsSavedSo)
{
    const RangeCase& c = GetParam();
    if (c.stored)
        SaveManager::SaveValue("Count", c.value);
    SaveManager::SaveValue("Other", -7);

    EXPECT_EQ(SaveManager::LoadIntInRange("Count", 3, 1, 10), c.read);
    // A value in range is not written back; a corrected one is.
    EXPECT_EQ(SaveManager::HasKey("Count"), c.stored);
    if (c.stored) {
        EXPECT_EQ(SaveManager::LoadInt("Count", 0), c.read);
    }
    EXPECT_EQ(SaveManager::LoadInt("Other", 0), -7);
}

INSTANTIATE_TEST_SUITE_P(Values, SaveManagerRangeTest,
                         testing::Values(RangeCase{false, 0, 3}, RangeCase{true, 1, 1},
                                         RangeCase{true, 10, 10}, RangeCase{true, 0, 1},
                                         RangeCase{true, 11, 10}, RangeCase{true, kMax, 10},
                                         RangeCase{true, kMin, 1}));

TEST_F(SaveManagerTest, AFlagReadsNonZeroAsSetAndStoresAnythingButZeroOrOneAsOne)
{
    struct Row
    {
        int stored;
        bool read;
    };
    for (const Row& row :
         {Row{0, false}, Row{1, true}, Row{7, true}, Row{-1, true}, Row{kMin, true}}) {
        SaveManager::SaveValue("Flag", row.stored);
        EXPECT_EQ(SaveManager::LoadFlag("Flag", false), row.read) << row.stored;
        EXPECT_EQ(SaveManager::LoadInt("Flag", -100), row.read ? 1 : 0) << row.stored;
    }
    EXPECT_TRUE(SaveManager::LoadFlag("Absent", true));
    EXPECT_FALSE(SaveManager::HasKey("Absent"));
}

}  // namespace
}  // namespace spinshot
