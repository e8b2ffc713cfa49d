#include "game/tower/WallController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameController.h"
#include "game/tower/FlashRoutine.h"

namespace spinshot {

void WallController::Awake()
{
    meshRenderer = Handle<MeshRenderer>(GetGameObject().GetComponent<MeshRenderer>());
    if (!meshRenderer) {
        Log::Error("WallController on '{}': the object has no MeshRenderer; the wall will "
                   "show nothing",
                   GetGameObject().name);
        return;
    }
    meshRenderer->material = startMaterial;
}

void WallController::Flash(const MaterialRef& material)
{
    flashMaterial = material;
    flashRoutine = FlashRoutine(flashMaterial, startMaterial, meshRenderer);
    StartRoutine(flashRoutine);
    // Listed again on every failure, repeats included: a continue stops each entry in turn.
    GameController::Instance().Walls().push_back(Handle<WallController>(this));
}

void WallController::StopFlashing()
{
    StopRoutine(flashRoutine);
    if (meshRenderer)
        meshRenderer->material = startMaterial;
}

}  // namespace spinshot
