// The keys' and pads' map of each scene: what Enter presses in play (the firing surface), the
// button each panel starts on, the button that backs out of it, and the shop carousel's arrows.
// It marks the objects the scene builders made, found by their names, so the whole map reads
// in one place; each scene builder calls its function once the scene's UI is built.
#pragma once

namespace spinshot {

class GameObject;

class KeyNavigation
{
public:
    // `canvas` is the game screen's; `tapSurface` its firing surface.
    static void MarkGameScene(GameObject& canvas, GameObject& tapSurface);
    static void MarkMenuScene(GameObject& canvas);
};

}  // namespace spinshot
