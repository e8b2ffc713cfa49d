// The coins of the game scene: the "Coin" pickup and "CoinEffect" burst templates, the pickups
// standing on each road piece's drive, the tank's trigger that collects them, the bonus run of
// levels 4, 8..., and the balance with its HUD counter. GameScene calls these while it builds.
#pragma once

#include <glm/vec3.hpp>

namespace spinshot {

class CollisionWorld;
class GameController;
class GameObject;
class World;
struct CoinSettings;

class CoinPickups
{
public:
    static constexpr const char* kCoinName = "Coin";
    static constexpr const char* kEffectName = "CoinEffect";
    // A pickup's centre stands this high over the road, about the tank's middle.
    static constexpr float kHeightAboveRoad = 0.32f;
    static constexpr float kTriggerRadius = 0.3f;
    // The tank's collecting box, in the tank object's frame: its model from the road up.
    static constexpr glm::vec3 kCollectorCentre{0.0f, -0.8f, 0.0f};
    static constexpr glm::vec3 kCollectorHalfExtents{0.32f, 0.2f, 0.43f};
    // How long the burst's sparks fly, game seconds; the copy itself goes after Bonus's delay.
    static constexpr float kEffectSparkSeconds = 0.6f;

    // Registers both templates, replacing earlier ones; a pickup gives coins.value.
    static void Register(World& world, const CoinSettings& coins);
    // Stands coins.perPiece pickups along the piece's drive, from "Playground" through "Line"
    // to "NextPoint", as children of the piece.
    static void AddToPiece(World& world, GameObject& piece, const CoinSettings& coins);
    // Gives the tank the trigger box that pickups see.
    static void AddCollector(GameObject& tank);
    // The layer pairs, the balance with its counter under `canvas`, and the bonus run set as
    // the controller's bonusObject.
    static void AddToScene(World& world, GameObject& canvas, GameController& controller,
                           const CoinSettings& coins);
    // Pickups meet the tank only, and the tank meets nothing of the stage.
    static void SetLayerCollisions(CollisionWorld& collisions);
};

}  // namespace spinshot
