// A bot that plays as a person would: it looks only at what is on screen (the tank, where its
// barrel points, the turning tower and walls and the colours of the segments) and taps the
// screen through the pointer queue. It never calls game code, so every shot it fires goes
// through the same input path as a finger. Runs at the start of each frame.
#pragma once

#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <optional>

namespace spinshot {

class Collider;
class GameObject;
class PointerInput;
class PhysicsSystem;
class World;

struct AutoPlayerSettings
{
    float projectileSpeed = 20.0f;      // world units per second, as the shots are seen to fly
    glm::vec2 tapPoint{540.0f, 1200.0f};  // screen pixels of the firing surface
    float segmentMarginDegrees = 5.0f;  // the aim must stay on unpainted paint this far each way
    float wallMarginDegrees = 9.0f;     // and miss every wall by this much
    float pathStepSeconds = 0.005f;     // how finely the flight is followed past the walls
};

class AutoPlayer
{
public:
    AutoPlayer(World& world, PointerInput& input, AutoPlayerSettings settings = {});
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Presses that fired a shot, and shots that flew at all, since the bot started.
    int Taps() const { return taps; }
    void SetPaused(bool value) { paused = value; }

private:
    struct Turning
    {
        Handle<GameObject> object;
        float lastYaw = 0.0f;
        float degreesPerSecond = 0.0f;
        bool seen = false;
    };

    void Think();
    bool FindScene();
    bool SceneIsSteady();
    void ObserveTurning(Turning& turning, float deltaTime);
    std::optional<float> DistanceToTower(const glm::vec3& from, const glm::vec3& direction) const;
    bool SegmentIsFresh(const glm::vec3& point) const;
    bool PathIsClear(const glm::vec3& from, const glm::vec3& direction, float flightSeconds) const;
    bool IsWallOf(const Collider& collider, const GameObject& wall) const;
    glm::vec3 TurnAboutTower(const glm::vec3& point, float degrees) const;

    World* world;
    PointerInput* input;
    PhysicsSystem* physics;
    AutoPlayerSettings settings;
    bool paused = false;
    bool pressed = false;
    int taps = 0;
    int sceneLoads = -1;
    Handle<GameObject> tank;
    Handle<GameObject> muzzle;
    Turning tower;
    Turning walls[3];
    glm::vec3 lastTankPosition{0.0f};
    float lastTankYaw = 0.0f;
    float lastTowerHeight = 0.0f;
    int steadyFrames = 0;
    Handle<GameObject> shotInFlight;
    bool waitingForShot = false;
    int waitFrames = 0;
};

}  // namespace spinshot
