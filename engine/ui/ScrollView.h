// A viewport whose content a pointer drags horizontally and/or vertically; on release the
// content coasts (inertia) and slows down, and springs back when pulled past an edge. Sits on
// the viewport object; scene code sets the content (a child of the viewport) and the
// settings, game code reads and sets the content position and velocity (the card carousel).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace spinshot {

class RectTransform;

enum class ScrollMovement
{
    Unrestricted,  // the content may go anywhere
    Elastic,       // past an edge it stretches, then springs back
    Clamped        // it stops at the edges
};

// Motion, as common engines have it, in canvas units of the viewport and seconds of real time
// (a paused game still scrolls), stepped in LateUpdate:
// - A drag moves the content with the pointer from where the drag began. Past an edge, an
//   Elastic view gives way less and less (rubber band), a Clamped one not at all.
// - While dragging, the velocity follows the content's own movement (each frame it moves
//   dt x 10 of the way to the last frame's movement per second); a press stops coasting.
// - Released, each axis either springs back towards the edge it is past (Elastic: a critically
//   damped spring that settles in about `elasticity` seconds, never overshooting), or coasts
//   (inertia: velocity times decelerationRate^dt each frame, content moved by velocity x dt,
//   stopping below 1 unit per second), or stands still.
// - Edges: the content's rect (scaled by its local scale) against the viewport's; content
//   smaller than the viewport counts as the viewport's size, pinned at its pivot.
class ScrollView final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler
{
public:
    Handle<RectTransform> content;   // a child of the viewport
    Handle<RectTransform> viewport;  // the rect of this object when unset
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the velocity left after one second

    Signal<> onBeginDrag;
    Signal<> onEndDrag;

    // The content's anchored position.
    glm::vec2 ContentPosition() const;
    void SetContentPosition(glm::vec2 position);
    // Canvas units per second.
    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(glm::vec2 value) { velocity = value; }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }

    void LateUpdate() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    RectTransform* Viewport() const;
    // The content's and the viewport's bounds in the viewport's frame.
    void UpdateBounds();
    // How far the content, moved by `delta`, would have to move back inside the edges.
    glm::vec2 Offset(glm::vec2 delta) const;
    void SetContentAnchored(glm::vec2 position);

    glm::vec2 velocity{0.0f};
    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 previousPosition{0.0f};
    Rect viewBounds;
    Rect contentBounds;
};

}  // namespace spinshot
