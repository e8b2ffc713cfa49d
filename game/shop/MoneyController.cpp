#include "game/shop/MoneyController.h"

#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"

#include <algorithm>
#include <limits>
#include <string>

namespace spinshot {

void MoneyController::SetMoney(int value)
{
    money = value;
    SaveManager::SaveValue("Money", value);
    RefreshMoneyText();
}

void MoneyController::AddMoney(int amount)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    int sum = 0;
    if (amount > 0 && money > kMax - amount)
        sum = kMax;
    else if (amount < 0 && money < kMin - amount)
        sum = kMin;
    else
        sum = money + amount;
    if (sum > money)
        earned = static_cast<int>(std::min<long long>(
            kMax, static_cast<long long>(earned) + static_cast<long long>(sum) - money));
    SetMoney(sum);
}

void MoneyController::RefreshMoneyText()
{
    if (Text* text = moneyText.Get())
        text->text = std::to_string(money);
}

void MoneyController::Start()
{
    // A negative balance could buy nothing ever again; any other int is a balance.
    SetMoney(SaveManager::LoadIntInRange("Money", 0, 0, std::numeric_limits<int>::max()));
    RefreshMoneyText();
}

}  // namespace spinshot
