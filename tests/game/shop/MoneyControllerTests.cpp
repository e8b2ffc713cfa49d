// The coin balance: every change saved as "Money" and shown, additions that stop at the ends of
// the int range, and the stored balance loaded when the scene starts.
#include "game/shop/MoneyController.h"

#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "tests/common/WorldFixture.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>

namespace spinshot {
namespace {

// The two ends of the balance's range, where additions have to stop instead of wrapping round.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class MoneyControllerTest : public WorldFixture
{
protected:
    // A controller showing its balance in a text, started as the scene starts it.
    MoneyController& Build()
    {
        // Awake is held back until the text is linked; otherwise the controller could start with
        // nowhere to show its balance.
        world.BeginDeferAwake();
        MoneyController& money =
            world.CreateObject("MoneyController").AddComponent<MoneyController>();
        text = &world.CreateObject("MoneyText").AddComponent<Text>();
        money.moneyText = Handle<Text>(*text);
        world.EndDeferAwake();
        Step();
        return money;
    }

    bool StoreHasMoney() const { return store.HasKey(SaveManager::KeyPrefix() + "Money"); }
    // A missing key reads as 12345, a number no case here expects, so a balance that was never
    // saved fails the comparison instead of passing as 0.
    int StoredMoney() const { return store.GetInt(SaveManager::KeyPrefix() + "Money", 12345); }
    void StoreMoney(int value) { store.SetInt(SaveManager::KeyPrefix() + "Money", value); }

    Text* text = nullptr;
};

TEST_F(MoneyControllerTest, FirstStartWithAnEmptyStoreShowsZeroAndSavesIt)
{
    // The key has to be absent first, or finding it afterwards would not show that the start
    // itself saved the 0.
    ASSERT_FALSE(StoreHasMoney());
    MoneyController& money = Build();

    EXPECT_EQ(money.GetMoney(), 0);
    EXPECT_EQ(text->text, "0");
    EXPECT_TRUE(StoreHasMoney());
    EXPECT_EQ(StoredMoney(), 0);
}

class MoneyValueTest : public MoneyControllerTest, public testing::WithParamInterface<int>
{};

TEST_P(MoneyValueTest, StoredBalanceIsLoadedAtSceneStartAndShownInPlainDigits)
{
    StoreMoney(GetParam());
    MoneyController& money = Build();

    // A negative stored balance is a damaged store: it is put right to 0, and saved so.
    int expected = std::max(GetParam(), 0);
    EXPECT_EQ(money.GetMoney(), expected);
    EXPECT_EQ(StoredMoney(), expected);
    EXPECT_EQ(text->text, std::to_string(expected));
}

// Setting differs from loading: a stored -5 loads as 0, but SetMoney(-5) keeps, saves and shows
// -5.
TEST_P(MoneyValueTest, SetMoneyStoresAnyValueUnchangedSavesAndShowsIt)
{
    MoneyController& money = Build();
    money.SetMoney(GetParam());

    EXPECT_EQ(money.GetMoney(), GetParam());
    EXPECT_EQ(StoredMoney(), GetParam());
    EXPECT_EQ(text->text, std::to_string(GetParam()));
}

// Both tests above take each value, so -5 and kMin go once through the correction at load and once
// through SetMoney, which makes none.
INSTANTIATE_TEST_SUITE_P(Values, MoneyValueTest, testing::Values(1234, -5, 7, kMax, kMin));

// Here moneyText is never linked, so SetMoney has to save without a text to write to.
TEST_F(MoneyControllerTest, BalanceWithoutATextIsStillSaved)
{
    world.BeginDeferAwake();
    MoneyController& money = world.CreateObject("MoneyController").AddComponent<MoneyController>();
    world.EndDeferAwake();
    Step();

    money.SetMoney(40);

    EXPECT_EQ(StoredMoney(), 40);
}

struct AddCase
{
    int start;
    int amount;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const AddCase& c, std::ostream* out)
{
    *out << c.start << " + " << c.amount;
}

class AddMoneyTest : public MoneyControllerTest, public testing::WithParamInterface<AddCase>
{};

TEST_P(AddMoneyTest, AddsThroughSetMoneyAndStopsAtTheEndsOfTheIntRange)
{
    const AddCase& c = GetParam();
    MoneyController& money = Build();
    // The start goes in through SetMoney, because a negative start read from the store would
    // become 0 on load.
    money.SetMoney(c.start);

    money.AddMoney(c.amount);

    EXPECT_EQ(money.GetMoney(), c.expected);
    EXPECT_EQ(StoredMoney(), c.expected);
    EXPECT_EQ(text->text, std::to_string(c.expected));
}

// kMax + kMax does not fit in an int, and signed overflow is undefined, so the sum has to be
// limited without first being formed as a plain int. Opposite ends need no limit: kMin is -kMax -
// 1, so kMax + kMin is exactly -1.
INSTANTIATE_TEST_SUITE_P(Cases, AddMoneyTest,
                         testing::Values(AddCase{90, 10, 100}, AddCase{0, 0, 0},
                                         AddCase{5, -10, -5}, AddCase{kMax - 1, 1, kMax},
                                         AddCase{kMax - 1, 5, kMax}, AddCase{kMax, kMax, kMax},
                                         AddCase{kMin + 1, -1, kMin}, AddCase{kMin + 1, -5, kMin},
                                         AddCase{kMin, kMin, kMin}, AddCase{kMax, kMin, -1},
                                         AddCase{kMin, kMax, -1}, AddCase{-5, kMax, kMax - 5},
                                         AddCase{5, kMin, kMin + 5}));

TEST_F(MoneyControllerTest, TwoAdditionsOneAfterTheOtherAddBothAmounts)
{
    MoneyController& money = Build();
    money.SetMoney(90);

    money.AddMoney(10);
    // This has to start from the 100 left by the first addition, not from the 90 set before it.
    money.AddMoney(50);

    EXPECT_EQ(money.GetMoney(), 150);
    EXPECT_EQ(StoredMoney(), 150);
}

TEST_F(MoneyControllerTest, CoinsEarnedCountWhatWasAddedButNotWhatWasSpent)
{
    // Starting 30 below the end leaves room for the 6 and the 4, so both count in full.
    StoreMoney(kMax - 30);
    MoneyController& money = Build();
    EXPECT_EQ(money.EarnedInScene(), 0) << "the stored balance was not earned here";

    money.AddMoney(6);
    money.AddMoney(-100);  // a purchase
    money.SetMoney(money.GetMoney() - 50);
    money.AddMoney(4);
    // 6 + 4: neither the -100 nor the lower balance given to SetMoney is taken off what was
    // earned.
    EXPECT_EQ(money.EarnedInScene(), 10);

    // Only what the balance took counts once it stops at its end.
    money.SetMoney(kMax - 5);
    money.AddMoney(20);
    // SetMoney has just raised the balance without counting as earnings, and 5 of the 20 coins fit
    // below kMax: 10 + 5 = 15.
    EXPECT_EQ(money.EarnedInScene(), 15);
    money.AddMoney(kMax);
    EXPECT_EQ(money.EarnedInScene(), 15);
}

}  // namespace
}  // namespace spinshot
