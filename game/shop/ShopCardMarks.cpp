#include "game/shop/ShopCardMarks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "game/shop/BlockContent.h"
#include "game/shop/SnapScrolling.h"

namespace spinshot {

namespace {

void Show(GameObject& card, const char* child, bool shown)
{
    if (Transform* mark = card.GetTransform().Find(child);
        mark != nullptr && mark->GetGameObject().ActiveSelf() != shown)
        mark->GetGameObject().SetActive(shown);
}

}  // namespace

void ShopCardMarks::Update()
{
    const SnapScrolling* cards = carousel.Get();
    // The marks are for the eye: a shop faded out shows none, and they are set again at the
    // first frame it shows.
    if (cards == nullptr || PanelGroup::EffectiveOf(GetGameObject()).alpha <= 0.0f)
        return;
    int equipped = BlockContent::EquippedSkin();
    for (std::size_t i = 0; i < cards->Cards().size(); ++i) {
        GameObject* card = cards->Cards()[i].Get();
        if (card == nullptr)
            continue;
        int skin = static_cast<int>(i);
        bool worn = skin == equipped;
        Show(*card, kMarkName, !worn && BlockContent::IsOwned(skin));
        Show(*card, kEquippedMarkName, worn);
        if (Image* frame = card->GetComponent<Image>()) {
            const Color& color = worn ? equippedColor : frameColor;
            if (frame->color != color)
                frame->color = color;
        }
    }
}

}  // namespace spinshot
