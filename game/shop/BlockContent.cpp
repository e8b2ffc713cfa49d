#include "game/shop/BlockContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/shop/MoneyController.h"
#include "game/shop/SelectTank.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/UIController.h"

#include <string>

namespace spinshot {

std::string BlockContent::OwnedKey(int skin)
{
    return "Item" + std::to_string(skin);
}

bool BlockContent::IsOwned(int skin)
{
    return SaveManager::HasKey(OwnedKey(skin));
}

int BlockContent::EquippedSkin()
{
    int skin = SaveManager::LoadInt("CurrentSkin", 0);
    return skin > 0 && IsOwned(skin) ? skin : 0;
}

void BlockContent::Start()
{
    // The first skin is every player's from the first start on.
    SaveManager::SaveValue(OwnedKey(0), 1);
    carousel = Handle<SnapScrolling>(GetGameObject().GetComponent<SnapScrolling>());
    if (SnapScrolling* cards = carousel.Get())
        cards->selectionChanged.AddListener([this] { RefreshCard(); });
    RefreshCard();
}

int BlockContent::SelectedSkin()
{
    const SnapScrolling* cards = carousel.Get();
    int index = cards != nullptr ? cards->SelectedIndex() : 0;
    if (index >= 0 && index < static_cast<int>(prices.size()))
        return index;
    if (!warnedIndex) {
        warnedIndex = true;
        Log::Warning("shop card {} has no price: its button stays off", index);
    }
    return -1;
}

void BlockContent::ShowPrice(int price)
{
    GameObject* tag = priceTag.Get();
    if (tag == nullptr)
        return;
    // The tag may still be hidden: the carousel reports the owned first card before the
    // centred one at every step.
    if (Text* text = tag->GetComponentInChildren<Text>(true))
        text->text = std::to_string(price);
}

void BlockContent::RefreshCard()
{
    Button* button = actionButton.Get();
    int skin = SelectedSkin();
    if (button == nullptr)
        return;
    if (skin < 0) {
        Wire(*button, CardAction::None);
        button->interactable = false;
        return;
    }
    Text* label = actionLabel.Get();
    GameObject* tag = priceTag.Get();
    if (IsOwned(skin)) {
        // Selecting the skin already worn would only close the shop.
        bool equipped = skin == EquippedSkin();
        button->interactable = !equipped;
        if (label != nullptr)
            label->text = LocalizationBase::Translate(equipped ? kSelectedKey : "Select");
        if (tag != nullptr)
            tag->SetActive(false);
        Wire(*button, equipped ? CardAction::None : CardAction::Select);
        return;
    }
    int price = prices[static_cast<std::size_t>(skin)];
    if (label != nullptr)
        label->text = LocalizationBase::Translate("Buy");
    ShowPrice(price);
    if (tag != nullptr)
        tag->SetActive(true);
    button->interactable = MoneyController::Instance().GetMoney() >= price;
    Wire(*button, CardAction::Buy);
}

void BlockContent::Wire(Button& button, CardAction action)
{
    // The carousel refreshes the card every step: the button is wired again only when its
    // action changes, or when other code took the wiring away.
    if (action == wired &&
        (action == CardAction::None || button.onClick.HasListener(wiredListener)))
        return;
    button.onClick.RemoveAllListeners();
    wired = action;
    if (action == CardAction::Select)
        wiredListener = button.onClick.AddListener([this] { SelectSkin(); });
    else if (action == CardAction::Buy)
        wiredListener = button.onClick.AddListener([this] { BuySkin(); });
}

void BlockContent::BuySkin()
{
    int skin = SelectedSkin();
    if (skin >= 0 && !IsOwned(skin)) {
        MoneyController& money = MoneyController::Instance();
        int price = prices[static_cast<std::size_t>(skin)];
        // The debit and the ownership are written in the same frame, so the store's one
        // commit per frame puts both on disk or neither.
        if (money.GetMoney() >= price) {
            money.SetMoney(money.GetMoney() - price);
            SaveManager::SaveValue(OwnedKey(skin), 1);
            RefreshCard();
            Bought.Invoke(skin);
            return;
        }
    }
    RefreshCard();
}

void BlockContent::SelectSkin()
{
    int skin = SelectedSkin();
    if (skin < 0 || !IsOwned(skin) || skin == EquippedSkin()) {
        RefreshCard();
        return;
    }
    SaveManager::SaveValue("CurrentSkin", skin);
    UIController::Instance().CloseShop();
    SelectTank::Instance().ShowTank(skin);
}

}  // namespace spinshot
