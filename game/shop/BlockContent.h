// The shop's action block under the carousel: one button that buys the centred skin or, once
// owned, selects it, and says "Selected", switched off, for the skin the tank wears; a price tag
// shown for skins not yet owned. Sits on the carousel's object, beside SnapScrolling, and
// follows its selection at every physics step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

#include <string>
#include <vector>

namespace spinshot {

class Button;
class GameObject;
class SnapScrolling;
class Text;

class BlockContent final : public Component
{
public:
    Handle<Button> actionButton;
    Handle<Text> actionLabel;
    std::vector<int> prices;  // of skin N at position N; the scene checks the lengths agree
    Handle<GameObject> priceTag;

    // Raised with the skin's index by each purchase, once it is paid and owned.
    Signal<int> Bought;

    // "Item" followed by the skin's index: present once the skin is owned.
    static std::string OwnedKey(int skin);
    static bool IsOwned(int skin);
    // The skin the tank wears: the stored "CurrentSkin" when it is owned, else the first,
    // every player's, as SelectTank shows it.
    static int EquippedSkin();

    void Start() override;

    // Label, price tag, button state and click action for the centred card.
    void RefreshCard();
    // The click actions. Both look at the store and the balance again at the click, so a
    // stale button can neither buy twice nor take the balance below zero.
    void BuySkin();
    void SelectSkin();

private:
    enum class CardAction
    {
        None,
        Select,
        Buy
    };
    // The key of the label on the equipped skin's button.
    static constexpr const char* kSelectedKey = "Selected";

    // The centred card's index when it has a price, else -1 (logged once).
    int SelectedSkin();
    void ShowPrice(int price);
    void Wire(Button& button, CardAction action);

    Handle<SnapScrolling> carousel;
    CardAction wired = CardAction::None;
    ListenerId wiredListener = 0;
    bool warnedIndex = false;
};

}  // namespace spinshot
