#include "game/shooting/Bullet.h"

#include "engine/audio/Audio.h"
#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SoundNames.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/StageEffects.h"
#include "game/tower/SigmentController.h"
#include "game/tower/WallController.h"

namespace spinshot {

namespace {

constexpr float kEffectLifetimeSeconds = 2.0f;
constexpr const char* kWallTag = "Lose";

bool warnedWallWithoutController = false;
bool warnedNoPaintMaterial = false;
bool loggedNeitherWallNorSegment = false;
bool warnedNoEffect = false;

}  // namespace

void Bullet::OnCollisionEnter(const Collision& collision)
{
    // Only the first contact counts, even when two shapes are touched in the same step.
    if (hasHit)
        return;
    hasHit = true;
    if (collision.other != nullptr)
        Judge(*collision.other);
    SpawnEffects();
    GetWorld().Destroy(GetGameObject());
}

void Bullet::Judge(GameObject& touched)
{
    const bool wallHit = touched.CompareTag(kWallTag);
    MeshRenderer* renderer = touched.GetComponent<MeshRenderer>();
    SigmentController* segment = touched.GetComponent<SigmentController>();
    if (!wallHit && (renderer == nullptr || segment == nullptr)) {
        // Scenery a projectile was never meant to reach: nothing to paint and nothing failed.
        if (!loggedNeitherWallNorSegment) {
            loggedNeitherWallNorSegment = true;
            Log::Debug("Bullet: '{}' is neither a wall nor a segment; the hit only shows its "
                       "effects",
                       touched.name);
        }
        return;
    }
    GameController& controller = GameController::Instance();
    // Fired before a tier clear, a stage's end or an opened offer: what it was fired at is gone.
    if (shotRound != controller.ShotRound())
        return;

    if (wallHit) {
        // A wall fails whatever colour it shows; its colour is never read.
        if (WallController* wall = touched.GetComponent<WallController>()) {
            wall->Flash(failMaterial);
            StageEffects::Instance().ShotFailed(touched);
        } else if (!warnedWallWithoutController) {
            warnedWallWithoutController = true;
            Log::Warning("Bullet: '{}' is tagged \"Lose\" but has no WallController; it "
                         "cannot blink",
                         touched.name);
        }
        controller.LoseRound();
        return;
    }

    // A cleared tier sinks away painted; a shot that meets it on the way is not the player's
    // fault.
    if (segment->InClearedTier())
        return;
    if (paintMaterial == nullptr) {
        if (!warnedNoPaintMaterial) {
            warnedNoPaintMaterial = true;
            Log::Warning("Bullet: paintMaterial is not set; segment hits are not judged");
        }
        return;
    }

    // The renderer's own material is what the segment shows, blinking included.
    if (ColorDistanceSquared(renderer->ShownColor(), paintMaterial->GetColor()) <
        kSameColorDistanceSquared) {
        segment->Flash(failMaterial);
        StageEffects::Instance().ShotFailed(touched);
        controller.LoseRound();
    } else {
        // Paint first: it hands the tier and the paint to the controller, which a tier clear
        // inside RegisterPaintedSegment needs.
        segment->Paint(paintMaterial);
        Audio::PlayEffect(SoundNames::kPaint);
        StageEffects::Instance().SegmentHit(touched, GetTransform().Position());
        controller.RegisterPaintedSegment();
    }
}

void Bullet::SpawnEffects()
{
    World& world = GetWorld();
    if (hitEffect.IsSet()) {
        GameObject& burst = world.Instantiate(hitEffect, GetTransform().Position(),
                                              glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
        world.Destroy(burst, kEffectLifetimeSeconds);
    }
    if (effect.IsSet()) {
        GameObject& flash = world.Instantiate(effect, nullptr);
        world.Destroy(flash, kEffectLifetimeSeconds);
    }
    if ((!hitEffect.IsSet() || !effect.IsSet()) && !warnedNoEffect) {
        warnedNoEffect = true;
        Log::Warning("Bullet: hitEffect or effect is not set; the hit shows less");
    }
}

}  // namespace spinshot
