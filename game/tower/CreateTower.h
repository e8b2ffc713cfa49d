// Builds a stage's tower of tiers with a core on top, sinks it and lets it rise into place;
// lowers it a tier step at each cleared tier. On walls only the rising and lowering are used.
// GameController calls Build, StartRising and Lower; the frame loop calls Update.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

namespace spinshot {

class CreateTower final : public Component
{
public:
    static constexpr float kTierStep = 0.6f;  // height of one tier, units

    Template tierTemplate;
    Template coreTemplate;
    float speed = 5.0f;           // vertical speed of rising and lowering, units per second
    bool countsAsMoving = false;  // while rising, counts in GameController's MovingTowerCount

    // Stacks tierCount tiers and a core as children, optionally pre-paints a few segments of
    // every tier, sinks the object below its resting height and starts it rising.
    void Build(int tierCount, bool prePaint);
    // Lowers by a full tier step, or by half a step that also stops the turning.
    void Lower(bool halfStep);
    // Moves up to local height 0; counts in MovingTowerCount when countsAsMoving is set.
    void StartRising();

    void Update() override;

    bool IsRising() const { return rising; }
    bool IsLowering() const { return lowering; }

private:
    // One frame's vertical step; false when the object already stands exactly at `target`.
    bool MoveTowardsHeight(float target);
    // Paints three picks of the tier's children, starting at child 0.
    void PrePaintTier(GameObject& tier, const MaterialRef& paint);

    bool rising = false;
    bool lowering = false;
    float lowerTarget = 0.0f;
    bool loggedMissingSegment = false;
    bool loggedMissingRotation = false;
};

}  // namespace spinshot
