#include "game/scenes/KeyNavigation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/KeyPressSurface.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SecondChancePanel.h"
#include "game/scenes/ShopPanel.h"
#include "game/shop/CarouselKeys.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/StartMenu.h"

#include <cassert>
#include <initializer_list>
#include <string_view>

namespace spinshot {

namespace {

// The object down the path of names from `root`; a builder that renamed one is told in
// debug builds, and the keys do without the mark in others.
GameObject* Follow(GameObject& root, std::initializer_list<std::string_view> path)
{
    Transform* at = &root.GetTransform();
    for (std::string_view name : path) {
        at = at->Find(name);
        if (at == nullptr) {
            Log::Error("KeyNavigation: '{}' has nothing named '{}' on the way", root.name, name);
            assert(false && "KeyNavigation: a scene builder renamed or moved a marked object");
            return nullptr;
        }
    }
    return &at->GetGameObject();
}

void Hint(GameObject* object, bool first, bool back)
{
    if (object == nullptr)
        return;
    FocusHint& hint = object->AddComponent<FocusHint>();
    hint.first = first;
    hint.back = back;
}

constexpr bool kFirst = true;
constexpr bool kBack = true;

}  // namespace

void KeyNavigation::MarkGameScene(GameObject& canvas, GameObject& tapSurface)
{
    tapSurface.AddComponent<KeyPressSurface>();

    Hint(Follow(canvas, {GameButtons::kLevelCompletePanelName, GameButtons::kNextLevelButtonName}),
         kFirst, false);
    // With a video ready the offer starts on it; without one, on the only button, restart.
    Hint(Follow(canvas, {SecondChancePanel::kPanelName, "Card", "OfferContent",
                         SecondChancePanel::kContinueButtonName}),
         kFirst, false);
    // The shop starts on the carousel, whose arrows browse the skins; back closes it.
    if (GameObject* carousel =
            Follow(canvas, {GameButtons::kShopPanelName, "Card", ShopPanel::kCarouselName})) {
        CarouselKeys& keys = carousel->AddComponent<CarouselKeys>();
        if (Transform* cards = carousel->GetTransform().Find(ShopPanel::kCardsName))
            keys.carousel =
                Handle<SnapScrolling>(cards->GetGameObject().GetComponent<SnapScrolling>());
        Hint(carousel, kFirst, false);
    }
    Hint(Follow(canvas, {GameButtons::kShopPanelName, "Card", GameButtons::kShopCloseButtonName}),
         false, kBack);
    Hint(Follow(canvas, {AdPanels::kVideoPanelName, AdPanels::kCloseButtonName}), false, kBack);
}

void KeyNavigation::MarkMenuScene(GameObject& canvas)
{
    Hint(Follow(canvas, {MenuScene::kPlayButtonName}), kFirst, false);
    Hint(Follow(canvas, {MenuScene::kPopupName, StartMenu::kOkName}), kFirst, false);
    Hint(Follow(canvas, {MenuScene::kPopupName, StartMenu::kCloseName}), false, kBack);
    Hint(Follow(canvas, {MenuScene::kRatePromptName, "Stars", "Star0"}), kFirst, false);
    Hint(Follow(canvas, {MenuScene::kRatePromptName, MenuScene::kCloseButtonName}), false, kBack);
    // Declining quits the game: the keys start on accepting, and nothing backs out.
    Hint(Follow(canvas, {MenuScene::kConsentName, MenuScene::kAcceptButtonName}), kFirst, false);
}

}  // namespace spinshot
