// The game scene's interface, bottom to top: the firing surface, the level number and the row
// of hit icons and the start overlay with its "tap to shoot" hint. The scene builder makes it and
// wires what it returns into the controllers; buttons and panels of other features hang under
// `canvas`.
#pragma once

#include "engine/render/Color.h"

#include <vector>

namespace spinshot {

class GameObject;
class PanelGroup;
class StartHint;
class Text;
class World;
struct HudSettings;

struct GameScreen
{
    GameObject* canvas = nullptr;
    GameObject* tapSurface = nullptr;
    Text* levelText = nullptr;
    std::vector<GameObject*> hitIcons;
    PanelGroup* startScreenGroup = nullptr;
    StartHint* startHint = nullptr;  // the builder hands it the tank and the camera

    // `iconColor` is the balls' colour until the controller's first refresh sets its own.
    static GameScreen Build(World& world, const HudSettings& hud, const Color& iconColor);
};

}  // namespace spinshot
