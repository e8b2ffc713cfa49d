// Where a UI element sits: anchors as fractions of its parent's rectangle, a pivot, a size
// delta and an anchored position, in canvas units. Scene code sets them; the event system,
// the draw list and game code read the computed rectangles, which are recomputed only after
// something they depend on changed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace spinshot {

class Canvas;
class Transform;

// Layout, as common engines have it, with y growing down the screen:
// - The parent rectangle is the rect of the nearest object above with a RectTransform. A rect
//   on the object of a Canvas, or with no rect above it, lays out in its canvas's rectangle
//   (the whole screen in canvas units); with no canvas either, in the screen in pixels.
// - anchorMin/anchorMax pick two points of the parent rect, (0,0) its top-left corner and
//   (1,1) its bottom-right one. Equal anchors give a fixed-size element; apart, the element
//   stretches with the parent. size = (anchor box size) + sizeDelta.
// - pivot is a point of the element's own rect, (0,0) top left; anchoredPosition places it
//   relative to the point of the anchor box at the same fractions. The element's object's
//   Transform scales the element (x and y of its local scale, about the pivot) and everything
//   below it; its position and rotation do not take part.
// - Changing a value marks the rect; a rect recomputes when it is marked, when its parent's
//   rect, its canvas or the screen changed, or when its local scale or parent changed, and at
//   no other time: a frame where nothing changed does no layout arithmetic and allocates
//   nothing.
class RectTransform final : public Component
{
public:
    // The element takes pointer events at points inside its rect (see EventSystem).
    bool raycastTarget = true;

    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 value);

    // The rect's corners relative to the anchors' corners; setting one moves that corner only.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
    void SetOffsetMax(glm::vec2 value);

    // The pivot's position relative to the parent rect's pivot (the canvas's centre for a top
    // rect); setting it moves the element by changing its anchored position.
    glm::vec2 LocalPosition() const;
    void SetLocalPosition(glm::vec2 value);

    // The rect in its parent's frame, canvas units, before any scale.
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().Size(); }
    // The rect on the screen in pixels, scales included.
    Rect ScreenRect() const;
    // Screen pixels per canvas unit inside this element (canvas scale times local scales).
    glm::vec2 PixelsPerUnit() const;
    bool Contains(glm::vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }
    // A screen point in this element's own frame, the frame its LocalRect and its children's
    // LocalRects share.
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

    // The canvas this element is laid out in, or nullptr.
    Canvas* GetCanvas() const;
    // Times the rect has been computed since the component was made (tests and benchmarks).
    int LayoutCount() const { return layoutCount; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;

    // Maps the element's own frame to the screen: screen = offset + scale * point.
    struct ScreenMap
    {
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    struct ParentFrame
    {
        Rect rect;
        glm::vec2 pivotPoint{0.0f};
        ScreenMap map;
        std::uint64_t stamp = 0;
    };

    void Mark() { changed = true; }
    // Brings the cached layout up to date, the parents' first; returns its stamp.
    std::uint64_t Refresh() const;
    // The same, for a canvas's pass in hierarchy order: the parent rect (nullptr for the
    // canvas's own rect) and the canvas are already up to date, so nothing above is visited.
    std::uint64_t RefreshUnder(const RectTransform* freshParent, const Canvas& freshCanvas) const;
    std::uint64_t Recompute(const ParentFrame& parent) const;
    void ResolveIfStale() const;
    void Resolve() const;
    ParentFrame Parent() const;
    static ParentFrame FrameOf(const RectTransform& fresh);
    static ParentFrame FrameOf(const Canvas& fresh);

    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{0.0f};
    glm::vec2 anchoredPosition{0.0f};

    // Cached layout; mutable because reading a rect brings it up to date.
    mutable bool changed = true;
    mutable std::uint64_t stamp = 0;
    mutable std::uint64_t parentStamp = 0;
    mutable std::uint64_t resolvedVersion = 0;
    mutable const Transform* resolvedParent = nullptr;
    mutable bool resolvedToDirectParent = false;
    mutable Handle<RectTransform> parentRect;
    mutable Handle<Canvas> canvas;
    mutable glm::vec2 seenScale{1.0f};
    mutable Rect localRect;
    mutable glm::vec2 pivotPoint{0.0f};
    mutable ScreenMap map;
    mutable Rect screenRect;
    mutable int layoutCount = 0;
};

}  // namespace spinshot
