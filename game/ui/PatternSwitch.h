// The paint patterns' switch of the game screen's menu, for players who cannot tell the theme's
// colours apart: while on, the shared paint material carries stripes and the wall material
// dots, so every painted segment (shot, pre-painted or cleared) and every wall shows a mark an
// unpainted segment never has. Only the look changes: shots still go by colour. Each press
// saves the choice; the saved one is applied as the scene's objects wake, before the first
// frame. The game scene's builder wires the fields.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/SurfacePattern.h"

namespace spinshot {

class Button;
class GameObject;

class PatternSwitch final : public Component
{
public:
    // Store key, 1 for on and 0 for off; absent reads as off.
    static constexpr const char* kKey = "PaintPatterns";

    Handle<Button> button;
    Handle<GameObject> offMark;  // shown over the switch while it is off
    MaterialRef paintMaterial;   // the paint of every painted segment
    MaterialRef wallMaterial;
    SurfacePattern paintPattern;
    SurfacePattern wallPattern;

    bool On() const { return on; }
    void Toggle();

    // Reads the saved choice and applies it.
    void Awake() override;
    // Wires the button.
    void Start() override;

private:
    void Apply();

    bool on = false;
};

}  // namespace spinshot
