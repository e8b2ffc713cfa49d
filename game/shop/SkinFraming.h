// Where a shop camera stands to show a skin whole in its picture while the skin turns on its
// turntable: the solid the skin sweeps as it turns, taken as a stack of upright cylinders, is
// fitted, through the camera's own projection, into a part of the picture, from a given side.
// ShopPanel frames every card camera and the preview of every skin with it when it builds the
// shop's stage.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace spinshot {

class Camera;
class GameObject;

class SkinFraming
{
public:
    // About the turntable's up axis, in world units from the turntable's position: what lies
    // between two heights stays within a radius of the axis.
    struct Band
    {
        float radius = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
    };
    // Every part of the model lies in one of the bands.
    struct Bounds
    {
        std::vector<Band> bands;
    };
    // A part of a camera's picture in viewport units: x from 0 (left) to 1, y from 0 (bottom)
    // to 1, as Camera::WorldToViewportPoint gives them.
    struct Region
    {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
    };
    // The camera stands at the turntable's position plus offset and looks at the point
    // lookHeight above that position.
    struct View
    {
        glm::vec3 offset{0.0f};
        float lookHeight = 0.0f;
    };

    // Of every mesh under `object` as it stands now, about the up axis through `centre`, in
    // kBands bands of equal height.
    static constexpr int kBands = 8;
    static Bounds TurningBounds(const GameObject& object, const glm::vec3& centre);
    // The bounds with the band added.
    static Bounds With(Bounds bounds, const Band& band);

    // The nearest view from `fromDirection` (towards the camera, any length) that shows
    // `bounds`, turned any way about the axis through `centre`, inside `region`, at the
    // camera's field of view and aspect. Leaves the camera there.
    static View Fit(Camera& camera, const glm::vec3& centre, const Bounds& bounds,
                    const glm::vec3& fromDirection, const Region& region);

private:
    static View Frame(Camera& camera, const glm::vec3& centre, const Bounds& bounds,
                      const glm::vec3& back, const Region& region);
};

}  // namespace spinshot
