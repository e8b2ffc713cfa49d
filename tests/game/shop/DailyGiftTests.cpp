// The daily gift's day rules: the first claim of a calendar day pays and saves the day with the
// coins, a second claim that day pays nothing, the next day pays again, a clock set back does
// not pay a day twice, and a saved day in the future counts as today's gift given. A saved
// number that names no day pays; with no calendar nothing is paid; the coins saturate.
#include "game/shop/DailyGift.h"

#include "engine/time/Calendar.h"
#include "game/core/SaveManager.h"
#include "game/shop/MoneyController.h"
#include "game/ui/GiftChest.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace spinshot {
namespace {

constexpr int kCoins = 25;
constexpr LocalDate kToday{2026, 12, 30};

class DailyGiftTest : public WorldFixture
{
protected:
    DailyGiftTest() { world.SetService<Calendar>(&calendar); }
    ~DailyGiftTest() override { world.SetService<Calendar>(nullptr); }

    void Build(int money = 0)
    {
        StoreInt("Money", money);
        world.BeginDeferAwake();
        this->money = &world.CreateObject("MoneyController").AddComponent<MoneyController>();
        gift = &world.CreateObject("DailyGift").AddComponent<DailyGift>();
        gift->coins = kCoins;
        chest = &world.CreateObject("Chest").AddComponent<GiftChest>();
        gift->chest = Handle<GiftChest>(*chest);
        world.EndDeferAwake();
        Step();
    }
    void StoreInt(const std::string& key, int value)
    {
        store.SetInt(SaveManager::KeyPrefix() + key, value);
    }
    std::optional<int> SavedDay() const
    {
        std::string key = SaveManager::KeyPrefix() + DailyGift::kDayKey;
        if (!store.HasKey(key))
            return std::nullopt;
        return store.GetInt(key, 0);
    }
    // A claim on `day`: the coins it paid.
    int ClaimOn(LocalDate day)
    {
        calendar.Set(day);
        return gift->Claim();
    }

    ManualCalendar calendar{kToday};
    MoneyController* money = nullptr;
    DailyGift* gift = nullptr;
    GiftChest* chest = nullptr;
};

struct DayCase
{
    const char* name;
    std::optional<int> savedDay;  // none: no gift was ever given
    bool pays;
};

void PrintTo(const DayCase& c, std::ostream* out)
{
    *out << c.name;
}

class DailyGiftDayTest : public DailyGiftTest, public testing::WithParamInterface<DayCase>
{};

TEST_P(DailyGiftDayTest, PaysOnlyWhenTodaysGiftIsStillToGive)
{
    const DayCase& c = GetParam();
    if (c.savedDay)
        StoreInt(DailyGift::kDayKey, *c.savedDay);
    Build(100);

    int paid = ClaimOn(kToday);

    EXPECT_EQ(paid, c.pays ? kCoins : 0);
    EXPECT_EQ(money->GetMoney(), c.pays ? 100 + kCoins : 100);
    EXPECT_EQ(store.GetInt(SaveManager::KeyPrefix() + "Money", -1), money->GetMoney());
    EXPECT_EQ(chest->Opened(), c.pays);
    // A paid day is saved as today; an unpaid one leaves the saved day as it was, a future
    // one included, so that a day already paid is never paid again.
    EXPECT_EQ(SavedDay(), c.pays ? std::optional<int>(kToday.AsNumber()) : c.savedDay);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyGiftDayTest,
    testing::Values(DayCase{"FirstEver", std::nullopt, true}, DayCase{"SameDay", 20261230, false},
                    DayCase{"NextDay", 20261229, true}, DayCase{"AYearLater", 20251230, true},
                    DayCase{"ClockSetBackADay", 20261231, false},
                    DayCase{"DayInTheFuture", 20301230, false},
                    DayCase{"NoDayAtAll", 20261399, true}, DayCase{"Negative", -5, true},
                    DayCase{"Zero", 0, true}),
    [](const testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(DailyGiftTest, EachDayPaysOnceAndAClockSetBackPaysNoDayTwice)
{
    Build();
    EXPECT_EQ(ClaimOn({2026, 12, 31}), kCoins);
    EXPECT_EQ(ClaimOn({2026, 12, 31}), 0) << "a second level the same day";
    EXPECT_EQ(ClaimOn({2027, 1, 1}), kCoins) << "the next day, over the year's end";
    // The clock set back a day, then forward again: neither day is paid twice.
    EXPECT_EQ(ClaimOn({2026, 12, 31}), 0);
    EXPECT_EQ(ClaimOn({2027, 1, 1}), 0);
    EXPECT_EQ(ClaimOn({2027, 1, 2}), kCoins);
    EXPECT_EQ(money->GetMoney(), 3 * kCoins);
    EXPECT_EQ(SavedDay(), 20270102);
}

TEST_F(DailyGiftTest, TheCoinsStopAtTheLargestBalance)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    Build(kMax - 10);
    EXPECT_EQ(ClaimOn(kToday), kCoins);
    EXPECT_EQ(money->GetMoney(), kMax);
    EXPECT_EQ(SavedDay(), kToday.AsNumber());
}

TEST_F(DailyGiftTest, WithoutACalendarNoGiftIsGiven)
{
    Build(10);
    world.SetService<Calendar>(nullptr);
    EXPECT_EQ(gift->Claim(), 0);
    EXPECT_EQ(money->GetMoney(), 10);
    EXPECT_FALSE(SavedDay().has_value());
    EXPECT_FALSE(chest->Opened());
}

}  // namespace
}  // namespace spinshot
