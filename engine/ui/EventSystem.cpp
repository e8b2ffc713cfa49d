#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

namespace spinshot {

namespace {

// The nearest object from `start` up its parents with an enabled component of type H.
template <typename H> GameObject* HandlerObject(GameObject* start)
{
    for (GameObject* object = start; object != nullptr;) {
        for (const auto& component : object->Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component.get()) != nullptr)
                return object;
        Transform* parent = object->GetTransform().Parent();
        object = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Calls `send` on every enabled handler H of the object, in component order.
template <typename H, typename Send> void SendTo(GameObject* object, Send send)
{
    if (object == nullptr)
        return;
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]->IsActiveAndEnabled())
            if (auto* handler = dynamic_cast<H*>(components[i].get()))
                send(*handler);
}

bool Inside(GameObject* object, glm::vec2 point, glm::vec2 screen)
{
    if (object == nullptr)
        return false;
    auto* rect = object->GetComponent<UIRect>();
    return rect != nullptr && rect->Contains(point, screen);
}

}  // namespace

EventSystem::EventSystem(World& world, PointerInput& input) : world(&world), input(&input)
{
    world.SetService<EventSystem>(this);
    world.AddFrameHook(FramePhase::DispatchInput, [this] {
        if (this->world->Service<EventSystem>() == this)
            Dispatch();
    });
}

EventSystem::~EventSystem()
{
    if (world->Service<EventSystem>() == this)
        world->SetService<EventSystem>(nullptr);
}

GameObject* EventSystem::RaycastTop(glm::vec2 point) const
{
    GameObject* top = nullptr;
    int topOrder = 0;
    glm::vec2 screen = input->ScreenSize();
    for (UIRect* rect : world->FindObjectsOfType<UIRect>()) {
        if (!rect->IsActiveAndEnabled() || !rect->raycastTarget || !rect->Contains(point, screen))
            continue;
        // Later objects draw over earlier ones of the same sorting order.
        if (top == nullptr || rect->sortingOrder >= topOrder) {
            top = &rect->GetGameObject();
            topOrder = rect->sortingOrder;
        }
    }
    return top;
}

EventSystem::PointerState& EventSystem::StateOf(int pointerId)
{
    for (PointerState& state : pointers)
        if (state.pointerId == pointerId)
            return state;
    pointers.push_back({});
    pointers.back().pointerId = pointerId;
    return pointers.back();
}

void EventSystem::Dispatch()
{
    for (const PointerEvent& event : input->FrameEvents()) {
        switch (event.action) {
        case PointerAction::Press:
            OnPress(event);
            break;
        case PointerAction::Move:
            OnMove(event);
            break;
        case PointerAction::Release:
            OnRelease(event);
            break;
        }
    }
}

void EventSystem::OnPress(const PointerEvent& event)
{
    PointerState& state = StateOf(event.pointerId);
    GameObject* hit = RaycastTop(event.position);
    GameObject* down = HandlerObject<PointerDownHandler>(hit);
    GameObject* click = HandlerObject<PointerClickHandler>(hit);
    state.pressed = Handle<GameObject>(down != nullptr ? down : click);
    state.clickTarget = Handle<GameObject>(click);
    state.dragTarget = Handle<GameObject>(HandlerObject<DragHandler>(hit));
    state.pressPosition = event.position;
    state.inside = hit != nullptr;
    state.dragging = false;
    SendTo<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::SendExit(PointerState& state, const PointerEvent& event)
{
    if (!state.inside)
        return;
    state.inside = false;
    GameObject* exitObject = HandlerObject<PointerExitHandler>(state.pressed.Get());
    SendTo<PointerExitHandler>(exitObject, [&](PointerExitHandler& h) { h.OnPointerExit(event); });
}

void EventSystem::OnMove(const PointerEvent& event)
{
    PointerState& state = StateOf(event.pointerId);
    if (!state.pressed.WasSet() && !state.dragTarget.WasSet())
        return;
    if (state.inside && !Inside(state.pressed.Get(), event.position, input->ScreenSize()))
        SendExit(state, event);
    GameObject* drag = state.dragTarget.Get();
    if (drag == nullptr)
        return;
    if (!state.dragging &&
        glm::length(event.position - state.pressPosition) >= kDragThresholdPixels) {
        state.dragging = true;
        SendTo<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(event); });
    }
    if (state.dragging)
        SendTo<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::OnRelease(const PointerEvent& event)
{
    PointerState& state = StateOf(event.pointerId);
    GameObject* pressed = state.pressed.Get();
    SendTo<PointerUpHandler>(HandlerObject<PointerUpHandler>(pressed),
                             [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* click = state.clickTarget.Get();
    if (click != nullptr && !state.dragging &&
        HandlerObject<PointerClickHandler>(RaycastTop(event.position)) == click)
        SendTo<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    if (state.dragging)
        SendTo<DragHandler>(state.dragTarget.Get(), [&](DragHandler& h) { h.OnEndDrag(event); });
    // A lifted finger leaves whatever it touched.
    SendExit(state, event);
    state = PointerState{};
    state.pointerId = event.pointerId;
}

}  // namespace spinshot
