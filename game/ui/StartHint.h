// Keeps the start overlay's "tap to shoot" hint clear of the tank: while the overlay shows, it
// measures where the tank's model stands on the screen every frame and puts the hint in its
// own place (low in the screen, between the overlay's corner buttons) when that place is clear
// of the tank, and just above the tank otherwise (a landscape screen, where the tank stands
// low). The game screen's builder adds it to the hint's object and wires its fields.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace spinshot {

class Camera;
class GameObject;
class MeshFilter;
class PanelGroup;
class SelectTank;

class StartHint final : public Component
{
public:
    Handle<SelectTank> tank;       // its current model is what the hint keeps clear of
    Handle<Camera> view;           // the camera the tank is seen through
    Handle<PanelGroup> overlay;    // the hint moves only while this shows
    float clearanceUnits = 24.0f;  // canvas units kept between the hint and the tank

    // The tank model's outline on the screen, pixels, y down; false when there is none to see.
    bool TankScreenRect(Rect& out);
    // True when the hint sits in its own place, false when it was moved above the tank.
    bool AtHome() const { return atHome; }

    void Start() override;
    void LateUpdate() override;

private:
    struct Box
    {
        Handle<MeshFilter> part;
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };

    // The model's parts and their boxes, measured again when the shop swaps the model.
    void MeasureModel(GameObject& model);

    glm::vec2 homePosition{0.0f};  // the anchored position the scene gave it
    bool atHome = true;
    Handle<GameObject> measured;
    std::vector<Box> boxes;
};

}  // namespace spinshot
