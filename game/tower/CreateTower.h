// Builds a stage's tower of tiers with a core on top, sinks it and lets it rise into place;
// lowers it a tier step at each cleared tier, keeping only the tiers near the firing height in
// the collision world, and drawing no tier sunk whole below the tower's resting height (inside
// the island, where no one sees it nor its shadow). On walls only the rising and lowering are
// used.
// GameController calls Build, StartRising and Lower; the frame loop calls Update.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"

#include <vector>

namespace spinshot {

class CreateTower final : public Component
{
public:
    static constexpr float kTierStep = 0.6f;  // height of one tier, units
    // Shots fly at the centre height of the first tier of a tower at rest, which each Lower
    // hands on to the next tier. A built tier's segments keep their colliders in the collision
    // world only while the tier's centre is within this many tier steps of that height: a tall
    // tower then costs the physics step as much as a short one.
    static constexpr float kReachTierSteps = 1.25f;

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
    // Whether the segments of the built tier at `tier` (0 at the bottom) are in the collision
    // world; false for an index that Build did not make.
    bool TierInReach(int tier) const;

private:
    // One frame's vertical step; false when the object already stands exactly at `target`.
    bool MoveTowardsHeight(float target);
    // Paints three picks of the tier's children, starting at child 0.
    void PrePaintTier(GameObject& tier, const MaterialRef& paint);
    // Switches the colliders of the tiers that entered or left the reach of shots, and the
    // renderers of those that sank below the resting height or rose above it.
    void UpdateReach();

    struct BuiltTier
    {
        Handle<GameObject> object;
        bool inReach = true;  // as Instantiate leaves it: every collider enabled
        bool shown = true;    // as Instantiate leaves it: every renderer enabled
    };

    bool rising = false;
    bool lowering = false;
    float lowerTarget = 0.0f;
    std::vector<BuiltTier> tiers;
    bool reachChecked = false;    // Build makes it false: its tiers have not been checked yet
    float reachCheckedAt = 0.0f;  // local height of the last check
    bool loggedMissingSegment = false;
    bool loggedMissingRotation = false;
};

}  // namespace spinshot
