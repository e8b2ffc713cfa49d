#include "game/tower/FlashRoutine.h"

namespace spinshot {

Routine FlashRoutine(const MaterialRef& flashMaterial, const MaterialRef& normalMaterial,
                     Handle<MeshRenderer> renderer)
{
    bool showFlash = true;
    for (;;) {
        if (MeshRenderer* shown = renderer.Get())
            shown->material = showFlash ? flashMaterial : normalMaterial;
        showFlash = !showFlash;
        co_await WaitForSeconds{kFlashHalfPeriodSeconds};
    }
}

}  // namespace spinshot
