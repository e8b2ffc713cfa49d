// The game's camera: from behind and above the tank it keeps the tank, the stage's tower and
// its walls in the picture at any aspect, clear of the HUD at the top and of the ad banner at
// the bottom, rides along with the tank between stages without ever losing it, eases to each
// new stage, and swings the sun with the view so every stage is lit from the same side.
// GameScene adds it with AddToScene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace spinshot {

class Camera;
class Canvas;
class Complexity;
class GameController;
class LevelGenerator;
class Light;
class Transform;
class MovePlayer;
class World;

// What a designer tunes of the camera; GameSettings reads it from the "camera" section of
// content/game.json.
struct StageCameraSettings
{
    float fieldOfViewDegrees = 40.0f;  // vertical
    float pitchDegrees = 20.0f;        // how far the view looks down
    float followSeconds = 0.35f;       // game seconds in which the camera closes most of a gap
    // The part of the picture the framed tank, tower and walls keep to: the share of the
    // picture's width left free at each side, the share of its height left free above the
    // bottom banner (above the bottom edge without one), and the band at the top that the
    // level number and the hit icons take, in units of the game screen's canvas.
    float sideMargin = 0.05f;
    float bottomMargin = 0.03f;
    float hudBandUnits = 250.0f;
    // The most tiers framed above the road: a tower with more left is framed from the active
    // tier up this many, a shorter one whole, its core included.
    int maxFramedTiers = 12;
    // The last stretch of road to a stage point, world units, over which the view turns to
    // frame that stage.
    float approachUnits = 6.0f;
};

class StageCamera final : public Component
{
public:
    struct Pose
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // A part of the picture in GL's -1..1 across and up.
    struct Frame
    {
        float left = -1.0f;
        float right = 1.0f;
        float bottom = -1.0f;
        float top = 1.0f;
    };

    Handle<MovePlayer> tank;
    Handle<GameController> controller;
    Handle<LevelGenerator> road;  // its points tell where the driving tank stops next
    Handle<Complexity> schedule;  // tells how tall the next stage's tower will be
    Handle<Canvas> hud;           // the game screen's canvas, whose scale sizes the HUD band
    Handle<Light> sun;
    StageCameraSettings settings;
    // The sun's direction against the view: degrees to the right of it and down from level.
    float sunYawDegrees = 60.0f;
    float sunPitchDegrees = 45.0f;
    // Added last to the camera's placement, world units along the view's own right, up and
    // forward: a shake moves the picture for a moment without moving the framing.
    glm::vec3 shakeOffset{0.0f};

    // Adds the camera, with this component, and the sun to the scene being built; call it once
    // the tank, the game controller, the road, the schedule and the game screen exist.
    static void AddToScene(World& world, const StageCameraSettings& settings, Canvas* hud);

    // Where the camera stands against the tank while it drives, in the view's own turn
    // (right, up, forward); each stage's framing sets it, so driving on keeps that view.
    glm::vec3 chaseOffset{0.0f, 3.4f, -7.5f};

    // The part of the picture the framed points keep to now: the margins, the HUD band and
    // the banners the ads service reports taken off.
    Frame SafeFrame() const;
    // The pose that frames the scene now at the camera's aspect: while the tank stands, the
    // tank and the stage's platform, walls and remaining tower; while it drives, the chase
    // offset behind it, looking along the stretch of road it drives, blending into the next
    // stage's framing over the last stretch of road to it.
    Pose FramingPose() const;
    // Where the camera is placed before the shake: eased towards FramingPose, and moved on
    // from there wherever that would leave any of the tank outside SafeFrame.
    const Pose& Placement() const { return placement; }

    void Start() override;
    void LateUpdate() override;

private:
    // The tank stands at a stage whose tower is built.
    bool AtStage() const;
    // The framing of the tank standing at `stop` facing the tower standing at `axis` (both at
    // road height) with that many tiers left; with `driving`, the tank where it is now too.
    Pose StageFraming(const glm::vec3& stop, const glm::vec3& axis, int remainingTiers,
                      bool driving) const;
    // Behind the driving tank, turned along the stretch of road it drives.
    Pose ChasePose() const;
    // The road's point `index`, or nullptr.
    const Transform* StagePoint(int index) const;
    // Tiers of the tower the driving tank will stand at, as the schedule will build it.
    int NextStageTiers() const;
    // Follows FramingPose; keeps the chase offset of a stage framing.
    Pose NextPose();
    // The position nearest `pose`'s that shows all of the tank inside SafeFrame, at its turn.
    glm::vec3 KeepTankInFrame(const Pose& pose) const;
    void Place();
    void AimSun();
    float FieldOfView() const;
    float Aspect() const;

    Pose placement;
};

}  // namespace spinshot
