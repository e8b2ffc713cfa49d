// Shows the coin balance in a text of its own (the shop's, beside the one MoneyController
// keeps in the HUD), written only when the balance changes. The shop panel's builder adds it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace spinshot {

class Text;

class BalanceLabel final : public Component
{
public:
    Handle<Text> text;

    void Update() override;

private:
    int shown = 0;
    bool written = false;
};

}  // namespace spinshot
