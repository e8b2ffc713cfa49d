#include "game/shop/BalanceLabel.h"

#include "engine/ui/Text.h"
#include "game/shop/MoneyController.h"

#include <string>

namespace spinshot {

void BalanceLabel::Update()
{
    Text* label = text.Get();
    if (label == nullptr)
        return;
    int money = MoneyController::Instance().GetMoney();
    if (written && money == shown)
        return;
    shown = money;
    written = true;
    label->text = std::to_string(money);
}

}  // namespace spinshot
