// What a bot sees of the stage in front of the tank, and whether a shot fired now would land
// where it wants: it watches the tank, where its barrel points, the turning tower and walls and
// the colours of the segments, as a player's eye would, and reads nothing of the game's rules.
// The careful bot and the careless one both aim through it; Watch runs once a frame.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "tools/autoplay/AutoPlayerSettings.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>

namespace spinshot {

class Collider;
class GameObject;
class PhysicsSystem;
class World;

class ShotAim
{
public:
    // Where the shot should land: on unpainted paint (to win), or on paint (a miss on purpose).
    enum class Landing
    {
        Unpainted,
        Painted
    };

    // Reads the aiming part of the settings: the shots' speed and the margins.
    ShotAim(World& world, const AutoPlayerSettings& settings);

    // Once a frame, before any judgement: finds the tank (again after a skin change) and
    // watches the tower and walls turn; a skipped frame would read as a sudden change of pace.
    // False while no tank with a muzzle is in view.
    bool Watch();
    // Whether a shot fired now would land as asked, past every wall. False until the tank and
    // the tower have stood still for a moment and every wall has been watched for a while.
    bool ShotLands(Landing landing);
    // A shot has landed or another scene has loaded: what is seen must settle again first.
    void Unsettle() { steadyFrames = 0; }
    // Another scene: nothing seen before is there any more.
    void Forget();

private:
    // How an object turns, as seen from frame to frame.
    struct Turning
    {
        Handle<GameObject> object;
        float lastYaw = 0.0f;
        float degreesPerSecond = 0.0f;
        float fastestSpeedUp = 0.0f;    // degrees per second per second
        float fastest = 0.0f;           // largest pace seen, degrees per second
        float slowest = 1e9f;           // smallest pace seen while turning
        float fullSpeedSeconds = 0.0f;  // how long it has gone at its largest pace
        bool speedingUp = false;
        float watchedSeconds = 0.0f;
        int rateSamples = 0;
        bool reversed = false;  // it has been seen turning both ways
        bool jumps = false;     // it has been seen to turn back at once
        bool seen = false;
    };
    static constexpr int kWallBins = 720;
    // Where a wall stands around the tower, in the wall's own turning frame: which half-degree
    // directions it covers and between which radii, read once per stage by looking around.
    struct WallShape
    {
        std::array<bool, kWallBins> covered{};
        float innerRadius = 0.0f;
        float outerRadius = 0.0f;
        bool any = false;
    };

    bool FindScene();
    bool SceneIsSteady();
    void ObserveTurning(Turning& turning, float deltaTime);
    std::optional<float> DistanceToTower(const glm::vec3& from, const glm::vec3& direction) const;
    bool SegmentIsFresh(const glm::vec3& point) const;
    bool AimFails(const glm::vec3& landing) const;
    bool PathIsClear(const glm::vec3& from, const glm::vec3& direction, float flightSeconds) const;
    // Jumps back happen where a cycle of the turning starts, which a watcher sees as reaching
    // full pace after speeding up; until then the pace only sways.
    static bool MayJumpSoon(const Turning& turning);
    // A tower turns back only where a cycle starts, which is where it goes slowest.
    static bool MayTurnBackSoon(const Turning& turning);
    void LookAtWalls();
    bool WallCovers(const WallShape& shape, float localDegrees) const;
    bool IsWallOf(const Collider& collider, const GameObject& wall) const;
    glm::vec3 TurnAboutTower(const glm::vec3& point, float degrees) const;

    World* world;
    PhysicsSystem* physics;
    AutoPlayerSettings settings;
    Handle<GameObject> tank;
    MaterialRef paint;
    Handle<GameObject> muzzle;
    Turning tower;
    Turning walls[3];
    WallShape wallShapes[3];
    bool wallsLooked = false;
    glm::vec3 lastTankPosition{0.0f};
    float lastTankYaw = 0.0f;
    float lastTowerHeight = 0.0f;
    int steadyFrames = 0;
    bool steady = false;
};

}  // namespace spinshot
