// The game scene: the road piece, tier and core templates and the builder of the level's
// controllers, tank, screen and save store. Start-up calls Register once, then loads kSceneName.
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
