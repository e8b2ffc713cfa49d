#include "game/ui/FuncAnim.h"

#include "engine/core/GameObject.h"

namespace spinshot {

void FuncAnim::DisableSelf()
{
    GetGameObject().SetActive(false);
}

bool FuncAnim::OnAnimationEvent(std::string_view operation)
{
    if (operation != kDisableSelf)
        return false;
    DisableSelf();
    return true;
}

}  // namespace spinshot
