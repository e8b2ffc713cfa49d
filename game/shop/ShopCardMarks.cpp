#include "game/shop/ShopCardMarks.h"

#include "engine/core/GameObject.h"
#include "game/shop/BlockContent.h"
#include "game/shop/SnapScrolling.h"

namespace spinshot {

void ShopCardMarks::Update()
{
    const SnapScrolling* cards = carousel.Get();
    if (cards == nullptr)
        return;
    for (std::size_t i = 0; i < cards->Cards().size(); ++i) {
        GameObject* card = cards->Cards()[i].Get();
        Transform* mark = card != nullptr ? card->GetTransform().Find(kMarkName) : nullptr;
        if (mark != nullptr)
            mark->GetGameObject().SetActive(BlockContent::IsOwned(static_cast<int>(i)));
    }
}

}  // namespace spinshot
