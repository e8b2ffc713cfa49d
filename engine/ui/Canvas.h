// The root of a screen of UI, drawn over the 3D scene: it scales a layout made for a reference
// resolution to the screen, and keeps the list of its elements in drawing order, which the
// event system raycasts against and the draw list draws. Scene code puts one on the top
// object of each screen; it adds a RectTransform to its object when that has none.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace spinshot {

class GameObject;
class Graphic;
class RectMask;
class RectTransform;
class Transform;
class World;

// Scaling: with w = log2(screen width / reference width) and h = log2(screen height /
// reference height), the scale factor (screen pixels per canvas unit) is
// 2^(w + (h - w) * matchWidthOrHeight). 0 keeps the reference width across the screen, 1 the
// reference height, 0.5 (the default) blends the two evenly, so that a portrait phone, a 3:4
// tablet and a 16:9 window all keep elements at a size close to the reference. The canvas's
// rectangle is the screen divided by the scale factor: (0,0) to screen / scale in canvas units.
//
// Drawing order: canvases by rising sortOrder, equal ones in the order they were made; inside
// a canvas, depth first in hierarchy order, so later siblings draw over earlier ones and
// children over their parents. The topmost raycast target is the one drawn last. Elements are
// the canvas's object and the objects below it that have an enabled RectTransform; an object
// without one ends its branch. A canvas does not hold another canvas.
class Canvas final : public Component
{
public:
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    glm::vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.5f;  // 0 matches the width, 1 the height
    int sortOrder = 0;                // higher canvases draw over lower ones

    // One element of the canvas, in drawing order. Pointers stay valid until the next Refresh.
    struct Element
    {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;   // the enabled Image, RawImage or Text, if any
        PanelGroup* group = nullptr;  // enabled, if any
        RectMask* mask = nullptr;     // enabled, if any
        int parent = -1;              // index of the parent element, -1 for the canvas's own
        // As of the last Refresh:
        Rect screenRect;                // the rect's ScreenRect
        glm::vec2 pixelsPerUnit{1.0f};  // the rect's PixelsPerUnit
        PanelGroupState state;          // nested panel groups' values
        Rect clip;                      // screen area the element may draw in and be hit in
        bool clipped = false;           // false: no mask above, clip means nothing
        const Transform* parentTransform = nullptr;  // to notice a move elsewhere
        int childCount = 0;                          // to notice a child added
    };

    static float ScaleFactorFor(glm::vec2 screenSize, glm::vec2 reference, float match);
    // The screen size in pixels as the pointer input knows it; the reference resolution when
    // the world has no pointer input.
    static glm::vec2 ScreenSizeOf(const World& world);

    float ScaleFactor() const;
    glm::vec2 ScreenSize() const;
    // The canvas's rectangle in canvas units: from (0,0) to the screen size over the scale.
    Rect CanvasRect() const;

    // Brings the element list, rects, panel group values and clip areas up to date. The list
    // is rebuilt only after a UI component was enabled or disabled or an element moved; rects
    // are recomputed only where something changed; group values are read again each call
    // (fades change them every frame). No allocation once the list has reached its size.
    void Refresh();
    const std::vector<Element>& Elements() const { return elements; }
    // The topmost raycast target of this canvas under the point, or nullptr. Elements whose
    // panel groups do not block raycasts, and points outside a mask above, are passed over.
    GameObject* Raycast(glm::vec2 screenPoint);

    // Enabled canvases in drawing order.
    static const std::vector<Canvas*>& InDrawOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;

    // Brings the cached scale up to date; returns the stamp of the canvas's layout.
    std::uint64_t RefreshLayout() const;
    bool ListStillValid() const;
    void Rebuild();
    void Gather(GameObject& object, int parent);

    std::vector<Element> elements;
    std::uint64_t builtVersion = 0;
    std::uint64_t serial = 0;

    mutable std::uint64_t layoutStamp = 0;
    mutable glm::vec2 seenScreen{0.0f};
    mutable glm::vec2 seenReference{0.0f};
    mutable float seenMatch = -1.0f;
    mutable float scaleFactor = 1.0f;
};

}  // namespace spinshot
