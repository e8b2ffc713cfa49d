// The "Celebration" recipe: confetti over the whole screen for the level-complete panel, on a
// canvas of its own drawn over every other canvas of the game (ads aside), in bright colours:
// the theme's two segment colours among the settings' own. GameScene registers it; whoever
// spawns a copy destroys it after the settings' seconds.
#pragma once

namespace spinshot {

class World;
struct CelebrationSettings;

class CelebrationTemplate
{
public:
    static constexpr const char* kName = "Celebration";
    // Over the game screen's canvas and its panels, under the ads overlay.
    static constexpr int kSortOrder = 50;

    // Registers the recipe under kName, replacing an earlier one.
    static void Register(World& world, const CelebrationSettings& settings);
};

}  // namespace spinshot
