// A bot that plays as a person would: it looks only at what is on screen (the tank, where its
// barrel points, the turning tower and walls and the colours of the segments) and taps the
// screen through the pointer queue. It never calls game code, so every shot it fires goes
// through the same input path as a finger. Runs at the start of each frame.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "tools/autoplay/SceneLookup.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <vector>

namespace spinshot {

class Collider;
class GameObject;
class PointerInput;
class PhysicsSystem;
class World;

struct AutoPlayerSettings
{
    float projectileSpeed = 20.0f;        // world units per second, as the shots are seen to fly
    glm::vec2 tapPoint{540.0f, 1200.0f};  // screen pixels of the firing surface
    float segmentMarginDegrees = 5.0f;    // the aim must stay on unpainted paint this far each way
    float wallMarginDegrees = 6.0f;       // and miss every wall by this much
    float pathStepSeconds = 0.004f;       // how finely the flight is followed past the walls
    // Seconds a stage's walls are watched before the first shot, to learn how fast they go.
    float wallWatchSeconds = 1.0f;
    // At the start of every level, visit the shop: buy the cheapest skin the balance covers
    // and select it.
    bool shop = false;
    // Shots per level fired on purpose at a painted segment, once the tier has one: failed
    // shots on demand for the second chance's end-to-end runs and soaks. 0 plays to win.
    int missesPerLevel = 0;
};

class AutoPlayer
{
public:
    AutoPlayer(World& world, PointerInput& input, AutoPlayerSettings settings = {});
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Presses that fired a shot, and shots that flew at all, since the bot started.
    int Taps() const { return taps; }
    // A paused bot presses and releases nothing, but goes on watching the scene, so that it
    // knows how things turn when it plays on. A press it holds stays down meanwhile.
    void SetPaused(bool value) { paused = value; }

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

    void Think();
    // While a full-screen ad shows, waits for its countdown to end and presses its close button,
    // and aims nothing; false when no ad shows.
    bool WatchAd();
    // While the second-chance offer shows, presses its Continue when a video is on offer, else
    // its Restart, and aims nothing; false when no offer shows.
    bool AnswerOffer();
    // Once the level-complete panel has shown a moment, presses its "next level" button, as a
    // player does to play on; false while the panel is not up.
    bool PlayNextLevel();
    // In the menu scene, presses the consent's accept button while the consent is up, else the
    // play button, each a moment after it shows, as a player does; false outside the menu.
    bool LeaveMenu();
    bool FindScene();
    bool SceneIsSteady();
    // With settings.shop, once per scene: opens the shop, drags each card to the middle to
    // read its price, buys the cheapest skin it can afford and selects it (which closes the
    // shop), or closes the shop when there is none; false once done.
    bool VisitShop();
    // Whether card `index` stands still in the carousel's middle; if not, and the carousel has
    // come to rest, starts a drag that brings it there.
    bool CentreCard(int index);
    // Presses at `point` now and releases there in the next frame.
    void TapInShop(glm::vec2 point);
    void ObserveTurning(Turning& turning, float deltaTime);
    std::optional<float> DistanceToTower(const glm::vec3& from, const glm::vec3& direction) const;
    bool SegmentIsFresh(const glm::vec3& point) const;
    // Whether the next shot should fail on purpose, and then whether this aim fails.
    bool WantsMiss();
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
    SceneLookup lookup;
    PointerInput* input;
    PhysicsSystem* physics;
    AutoPlayerSettings settings;
    // What a shop visit has done so far in this scene.
    struct ShopVisit
    {
        enum class Step
        {
            Open,
            WaitOpen,
            Scan,
            Buy,
            Select,
            Close,
            Done
        };
        Step step = Step::Open;
        int frames = 0;
        int waitFrames = 0;
        int card = 0;
        int target = -1;
        std::vector<int> affordablePrices;  // by card: the price, or -1 if owned or too dear
        int cheapest = -1;                  // the smallest price of a skin not owned
        bool pressed = false;
        glm::vec2 point{0.0f};
        // A drag of the carousel: pressed at `from`, moved a step a frame to `to`, held still,
        // released.
        bool dragging = false;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        glm::vec2 at{0.0f};
        int holdFrames = 0;
        float lastContentX = 0.0f;
    };
    ShopVisit shopVisit;
    // The cheapest skin not owned at the last look into the shop, kept from scene to scene; 0
    // before the first look and after a purchase.
    int cheapestLeft = 0;
    bool paused = false;
    bool pressed = false;
    int taps = 0;
    int sceneLoads = -1;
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
    Handle<GameObject> shotInFlight;
    bool waitingForShot = false;
    int waitFrames = 0;
    bool adPressed = false;
    glm::vec2 adPressPoint{0.0f};
    bool nextLevelPressed = false;
    glm::vec2 nextLevelPoint{0.0f};
    int levelCompleteFrames = 0;
    bool offerPressed = false;
    glm::vec2 offerPoint{0.0f};
    int missLevel = 0;  // the level the misses below were fired in
    int missesFired = 0;
    bool menuPressed = false;
    glm::vec2 menuPoint{0.0f};
    int menuFrames = 0;
};

}  // namespace spinshot
