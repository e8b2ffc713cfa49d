// The menu's 3D backdrop: under an evening sky, a road piece's island with a tower caught in
// mid-paint, turning slowly inside a wall ring; its camera keeps the tower between the title
// and the play button on a portrait screen and beside the play button on a landscape one.
// MenuScene makes the assets once and builds the backdrop at every load of the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace spinshot {

class Camera;
class World;
struct MenuSettings;

class MenuBackdrop final : public Component
{
public:
    static constexpr int kTiers = 5;
    static constexpr float kFieldOfViewDegrees = 45.0f;

    // Meshes and materials shared by every load of the menu.
    struct Assets
    {
        MeshRef island;
        MeshRef segment;
        MeshRef wallArc;
        MeshRef core;
        MeshRef sky;
        MaterialRef groundMaterial;
        MaterialRef paintMaterial;
        MaterialRef unpaintedMaterial;
        MaterialRef coreMaterial;
        MaterialRef wallMaterial;
        MaterialRef skyMaterial;  // its gradient is the picture's background
    };

    // Where the tower shows, as a point of the picture (0 to 1, from the bottom left) for its
    // middle and the share of the picture's height it fills.
    struct Framing
    {
        glm::vec2 viewportPoint{0.5f, 0.5f};
        float heightShare = 0.3f;
    };

    Handle<Camera> view;
    glm::vec3 towerCentre{0.0f};  // the middle of the tower, world units
    float towerHeight = 1.0f;     // from the island to the top of the core, world units

    static std::shared_ptr<const Assets> MakeAssets(const MenuSettings& menu);
    // Adds the camera with this component, the sun, the sky, the island and the tower.
    static MenuBackdrop& Build(World& world, const Assets& assets, const MenuSettings& menu);

    // Portrait screens put the tower between the title and the play button, wider ones to the
    // left of the play button, where the picture has room.
    static Framing FramingFor(float aspect);

    // Frames the tower for the screen's shape at the camera's field of view, every frame, so a
    // resized window keeps it in place.
    void LateUpdate() override;
};

}  // namespace spinshot
