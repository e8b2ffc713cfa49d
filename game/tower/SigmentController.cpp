#include "game/tower/SigmentController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameController.h"
#include "game/tower/FlashRoutine.h"

namespace spinshot {

void SigmentController::Awake()
{
    meshRenderer = Handle<MeshRenderer>(GetGameObject().GetComponent<MeshRenderer>());
    if (!meshRenderer) {
        Log::Error("SigmentController on '{}': the object has no MeshRenderer; the segment "
                   "will show nothing",
                   GetGameObject().name);
        return;
    }
    meshRenderer->material = startMaterial;
}

void SigmentController::Paint(const MaterialRef& material)
{
    StopRoutine(flashRoutine);
    paintMaterial = material;
    if (meshRenderer)
        meshRenderer->material = material;

    GameController& controller = GameController::Instance();
    if (Transform* tier = GetTransform().Parent())
        controller.SetActiveTier(tier->GetGameObject());
    else
        Log::Error("SigmentController on '{}': a segment must be a child of its tier; the "
                   "active tier is left as it was",
                   GetGameObject().name);
    controller.SetTierPaint(material);
}

void SigmentController::Flash(const MaterialRef& material)
{
    flashMaterial = material;
    GameController::Instance().SetFailedSegment(*this);
    flashRoutine = FlashRoutine(flashMaterial, paintMaterial, meshRenderer);
    StartRoutine(flashRoutine);
}

void SigmentController::PaintClearedTier(const MaterialRef& material)
{
    inClearedTier = true;
    Paint(material);
}

void SigmentController::StopFlashing()
{
    StopRoutine(flashRoutine);
    if (meshRenderer)
        meshRenderer->material = paintMaterial;
}

}  // namespace spinshot
