#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spinshot {

namespace {

// Below this speed, in units per second, the content stops.
constexpr float kRestSpeed = 1.0f;
// Bounds closer than this count as touching.
constexpr float kEdgeTolerance = 0.001f;

// A critically damped spring from current towards target that settles in about smoothTime,
// never passing the target; velocity is carried from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// How far the content follows a pull of `overStretch` past an edge of a view `viewSize` long.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    float give = 1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f);
    return give * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollView::Viewport() const
{
    if (RectTransform* own = viewport.Get())
        return own;
    return GetGameObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollView::ContentPosition() const
{
    const RectTransform* rect = content.Get();
    return rect != nullptr ? rect->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollView::SetContentPosition(glm::vec2 position)
{
    RectTransform* rect = content.Get();
    if (rect != nullptr && rect->AnchoredPosition() != position)
        rect->SetAnchoredPosition(position);
}

void ScrollView::SetContentAnchored(glm::vec2 position)
{
    RectTransform* rect = content.Get();
    glm::vec2 current = rect->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    // Writing the same value would still mark the layout.
    if (position != current)
        rect->SetAnchoredPosition(position);
}

void ScrollView::UpdateBounds()
{
    RectTransform* view = Viewport();
    RectTransform* rect = content.Get();
    assert((view == nullptr || rect->GetTransform().Parent() == &view->GetTransform()) &&
           "a ScrollView's content must be a child of its viewport");
    viewBounds = view != nullptr ? view->LocalRect() : Rect{};
    Rect own = rect->LocalRect();
    glm::vec2 pivot = own.min + rect->Pivot() * own.Size();
    glm::vec2 scale{rect->GetTransform().LocalScale()};
    glm::vec2 a = pivot + scale * (own.min - pivot);
    glm::vec2 b = pivot + scale * (own.max - pivot);
    glm::vec2 size = glm::abs(b - a);
    glm::vec2 centre = 0.5f * (a + b);
    glm::vec2 excess = viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            centre[axis] -= excess[axis] * (rect->Pivot()[axis] - 0.5f);
            size[axis] = viewBounds.Size()[axis];
        }
    }
    contentBounds = {centre - 0.5f * size, centre + 0.5f * size};
}

glm::vec2 ScrollView::Offset(glm::vec2 delta) const
{
    glm::vec2 offset{0.0f};
    if (movementType == ScrollMovement::Unrestricted)
        return offset;
    const bool moves[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis])
            continue;
        float toMin = viewBounds.min[axis] - (contentBounds.min[axis] + delta[axis]);
        float toMax = viewBounds.max[axis] - (contentBounds.max[axis] + delta[axis]);
        if (toMin < -kEdgeTolerance)
            offset[axis] = toMin;
        else if (toMax > kEdgeTolerance)
            offset[axis] = toMax;
    }
    return offset;
}

void ScrollView::LateUpdate()
{
    RectTransform* rect = content.Get();
    if (rect == nullptr)
        return;
    float dt = Time::UnscaledDeltaTime();
    UpdateBounds();
    glm::vec2 offset = Offset(glm::vec2(0.0f));
    if (!dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        glm::vec2 position = rect->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                float speed = velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            elasticity, dt);
                velocity[axis] = std::abs(speed) < kRestSpeed ? 0.0f : speed;
            } else if (inertia) {
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < kRestSpeed)
                    velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        if (movementType == ScrollMovement::Clamped)
            position += Offset(position - rect->AnchoredPosition());
        SetContentAnchored(position);
    }
    if (dragging && inertia && dt > 0.0f) {
        glm::vec2 moved = (rect->AnchoredPosition() - previousPosition) / dt;
        velocity = glm::mix(velocity, moved, std::min(dt * 10.0f, 1.0f));
    }
    previousPosition = rect->AnchoredPosition();
}

void ScrollView::OnDisable()
{
    dragging = false;
    velocity = glm::vec2(0.0f);
}

void ScrollView::OnInitializePotentialDrag(const PointerEvent&)
{
    velocity = glm::vec2(0.0f);
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    RectTransform* view = Viewport();
    RectTransform* rect = content.Get();
    if (view == nullptr || rect == nullptr)
        return;
    UpdateBounds();
    pointerStart = view->ScreenToLocal(event.position);
    contentStart = rect->AnchoredPosition();
    dragging = true;
    onBeginDrag.Invoke();
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    RectTransform* view = Viewport();
    RectTransform* rect = content.Get();
    if (!dragging || view == nullptr || rect == nullptr)
        return;
    UpdateBounds();
    glm::vec2 position = contentStart + (view->ScreenToLocal(event.position) - pointerStart);
    glm::vec2 offset = Offset(position - rect->AnchoredPosition());
    position += offset;
    if (movementType == ScrollMovement::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f)
                position[axis] -= RubberDelta(offset[axis], viewBounds.Size()[axis]);
    SetContentAnchored(position);
}

void ScrollView::OnEndDrag(const PointerEvent&)
{
    if (!dragging)
        return;
    dragging = false;
    onEndDrag.Invoke();
}

}  // namespace spinshot
