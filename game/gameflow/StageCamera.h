// The game's camera: from behind and above the tank it keeps the tank, the stage's tower and
// its walls in the picture at any aspect, eases to each new stage, and swings the sun with the
// view so every stage is lit from the same side. GameScene adds it with AddToScene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace spinshot {

class Camera;
class GameController;
class LevelGenerator;
class Light;
class Transform;
class MovePlayer;
class World;

class StageCamera final : public Component
{
public:
    struct Pose
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    Handle<MovePlayer> tank;
    Handle<GameController> controller;
    Handle<LevelGenerator> road;  // its points tell where the driving tank stops next
    Handle<Light> sun;
    float pitchDegrees = 20.0f;   // how far the view looks down
    float followSeconds = 0.35f;  // game seconds in which the camera closes most of a gap
    // The sun's direction against the view: degrees to the right of it and down from level.
    float sunYawDegrees = 60.0f;
    float sunPitchDegrees = 45.0f;

    // Adds the camera, with this component, and the sun to the scene being built; call it once
    // the tank and the game controller exist.
    static void AddToScene(World& world);

    // Where the camera stands against the tank while it drives, in the view's own turn
    // (right, up, forward); each stage's framing sets it, so driving on keeps that view.
    glm::vec3 chaseOffset{0.0f, 3.4f, -7.5f};

    // The pose that frames the scene now at the camera's aspect: while the tank stands, the tank
    // and the stage's platform, walls and the tiers above the active one (up to a handful);
    // while it drives, the chase offset behind it, turned with it, blending into the next
    // stage's framing over the last stretch of road to it.
    Pose FramingPose() const;

    void Start() override;
    void LateUpdate() override;

private:
    // The tank stands at a stage whose tower is built.
    bool AtStage() const;
    // The framing of the tank standing at `road` facing the tower standing at `axis` (both at
    // road height) with that many tiers left.
    Pose StageFraming(const glm::vec3& road, const glm::vec3& axis, int remainingTiers) const;
    // The road's point `index`, or nullptr.
    const Transform* StagePoint(int index) const;
    // Follows FramingPose; keeps the chase offset of a stage framing.
    Pose NextPose();
    void AimSun();
};

}  // namespace spinshot
