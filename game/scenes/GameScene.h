// The game scene: registers the road piece, tier and core templates and the builder that puts
// the level's controllers, the tank, the screen and the save store into a fresh scene.
// The start-up code calls Register once with the loaded settings, then loads kSceneName.
#pragma once

namespace spinshot {

class World;
struct GameSettings;

class GameScene
{
public:
    static constexpr const char* kSceneName = "Game";
    static constexpr const char* kPieceTemplate = "Piece";
    static constexpr const char* kTierTemplate = "Tier";
    static constexpr const char* kCoreTemplate = "Core";
    // Fixed forever: every saved value is stored under it, so a new prefix would orphan the
    // progress of every player.
    static constexpr const char* kSaveKeyPrefix = "spinshot.";

    // Registers the templates and the scene; the settings are copied, and the meshes and
    // shared materials are made once here and shared by every load of the scene.
    static void Register(World& world, const GameSettings& settings);
};

}  // namespace spinshot
