// Keeps the player's coin balance in the game scene: saved as "Money" on every change and
// shown in moneyText. Pickups, the video reward and the shop reach it through Instance.
#pragma once

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"

namespace spinshot {

class Text;

class MoneyController final : public Singleton<MoneyController>
{
public:
    Handle<Text> moneyText;  // shows the balance in plain decimal digits

    int GetMoney() const { return money; }
    // Stores any int unchanged, saves it as "Money" and shows it.
    void SetMoney(int value);
    // Adds coins (or takes them, when negative) through SetMoney; the sum stops at the ends of
    // the int range instead of wrapping round.
    void AddMoney(int amount);
    // Coins AddMoney has added since the scene started (pickups and coin videos): what the
    // level-complete panel counts up. Spending does not take from it.
    int EarnedInScene() const { return earned; }
    void RefreshMoneyText();

    // Loads the stored balance once every object of the scene exists.
    void Start() override;

private:
    int money = 0;
    int earned = 0;
};

}  // namespace spinshot
