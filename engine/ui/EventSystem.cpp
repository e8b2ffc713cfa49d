#include "engine/ui/EventSystem.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventRelay.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace spinshot {

namespace {

// Deep enough for any screen; a deeper one still works, with one allocation when first met.
constexpr std::size_t kTypicalDepth = 16;

template <typename H> bool Is(Component& component)
{
    return dynamic_cast<H*>(&component) != nullptr;
}

bool Handles(Component& component, PointerEventKind kind)
{
    if (!component.IsActiveAndEnabled())
        return false;
    // A relay implements every interface but takes only the kinds it has a use for, so that
    // one on a button does not take the drags of the scroll view around it.
    if (auto* relay = dynamic_cast<PointerEventRelay*>(&component))
        return relay->Handles(kind);
    switch (kind) {
    case PointerEventKind::Enter:
        return Is<PointerEnterHandler>(component);
    case PointerEventKind::Exit:
        return Is<PointerExitHandler>(component);
    case PointerEventKind::Down:
        return Is<PointerDownHandler>(component);
    case PointerEventKind::Up:
        return Is<PointerUpHandler>(component);
    case PointerEventKind::Click:
        return Is<PointerClickHandler>(component);
    case PointerEventKind::InitializePotentialDrag:
        return Is<InitializePotentialDragHandler>(component);
    case PointerEventKind::BeginDrag:
        return Is<BeginDragHandler>(component);
    case PointerEventKind::Drag:
        return Is<DragHandler>(component);
    case PointerEventKind::EndDrag:
        return Is<EndDragHandler>(component);
    }
    return false;
}

void Deliver(Component& component, PointerEventKind kind, const PointerEvent& event)
{
    switch (kind) {
    case PointerEventKind::Enter:
        dynamic_cast<PointerEnterHandler&>(component).OnPointerEnter(event);
        break;
    case PointerEventKind::Exit:
        dynamic_cast<PointerExitHandler&>(component).OnPointerExit(event);
        break;
    case PointerEventKind::Down:
        dynamic_cast<PointerDownHandler&>(component).OnPointerDown(event);
        break;
    case PointerEventKind::Up:
        dynamic_cast<PointerUpHandler&>(component).OnPointerUp(event);
        break;
    case PointerEventKind::Click:
        dynamic_cast<PointerClickHandler&>(component).OnPointerClick(event);
        break;
    case PointerEventKind::InitializePotentialDrag:
        dynamic_cast<InitializePotentialDragHandler&>(component).OnInitializePotentialDrag(event);
        break;
    case PointerEventKind::BeginDrag:
        dynamic_cast<BeginDragHandler&>(component).OnBeginDrag(event);
        break;
    case PointerEventKind::Drag:
        dynamic_cast<DragHandler&>(component).OnDrag(event);
        break;
    case PointerEventKind::EndDrag:
        dynamic_cast<EndDragHandler&>(component).OnEndDrag(event);
        break;
    }
}

bool HandlesAny(GameObject& object, PointerEventKind kind)
{
    for (const auto& component : object.Components())
        if (Handles(*component, kind))
            return true;
    return false;
}

GameObject* ParentOf(GameObject& object)
{
    Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

// The object a drag of the pointer moves: the nearest one taking any part of a drag.
GameObject* DragTargetFrom(GameObject* start)
{
    for (GameObject* object = start; object != nullptr; object = ParentOf(*object))
        if (HandlesAny(*object, PointerEventKind::BeginDrag) ||
            HandlesAny(*object, PointerEventKind::Drag) ||
            HandlesAny(*object, PointerEventKind::EndDrag))
            return object;
    return nullptr;
}

bool Contains(const std::vector<Handle<GameObject>>& chain, GameObject* object)
{
    return std::any_of(chain.begin(), chain.end(),
                       [object](const Handle<GameObject>& entry) { return entry.Get() == object; });
}

}  // namespace

EventSystem::EventSystem(World& world, PointerInput& input) : world(&world), input(&input)
{
    world.SetService<EventSystem>(this);
    world.AddFrameHook(FramePhase::DispatchInput, [this] {
        if (this->world->Service<EventSystem>() == this)
            Dispatch();
    });
    pointers.reserve(8);
    chain.reserve(kTypicalDepth);
}

EventSystem::~EventSystem()
{
    if (world->Service<EventSystem>() == this)
        world->SetService<EventSystem>(nullptr);
}

GameObject* EventSystem::RaycastTop(glm::vec2 point) const
{
    GameObject* top = nullptr;
    for (Canvas* canvas : Canvas::InDrawOrder())
        if (GameObject* hit = canvas->Raycast(point))
            top = hit;
    return top;
}

GameObject* EventSystem::HoveredBy(int pointerId) const
{
    for (const PointerState& state : pointers)
        if (state.pointerId == pointerId && !state.hovered.empty())
            return state.hovered.front().Get();
    return nullptr;
}

GameObject* EventSystem::FindHandler(GameObject* start, PointerEventKind kind)
{
    for (GameObject* object = start; object != nullptr; object = ParentOf(*object))
        if (HandlesAny(*object, kind))
            return object;
    return nullptr;
}

void EventSystem::Send(GameObject* object, PointerEventKind kind, const PointerEvent& event)
{
    if (object == nullptr)
        return;
    Handle<GameObject> alive(object);
    // An index loop: a handler may add components; one may also destroy the object.
    const auto& components = object->Components();
    for (std::size_t i = 0; i < components.size() && alive; ++i)
        if (Handles(*components[i], kind))
            Deliver(*components[i], kind, event);
}

EventSystem::PointerState& EventSystem::StateOf(int pointerId)
{
    for (PointerState& state : pointers)
        if (state.pointerId == pointerId)
            return state;
    pointers.emplace_back();
    pointers.back().pointerId = pointerId;
    pointers.back().hovered.reserve(kTypicalDepth);
    return pointers.back();
}

bool EventSystem::AdCoversScreen() const
{
    const MobileAds* ads = world->Service<MobileAds>();
    return ads != nullptr && ads->CoversScreen();
}

void EventSystem::Dispatch()
{
    bool adCoversScreen = AdCoversScreen();
    heldInputForAd = adCoversScreen;
    for (const PointerEvent& event : input->FrameEvents())
        RouteOne(event, adCoversScreen);
}

void EventSystem::Route(const PointerEvent& event)
{
    RouteOne(event, AdCoversScreen());
}

void EventSystem::RouteOne(const PointerEvent& event, bool adCoversScreen)
{
    // Under a full-screen ad the game takes no press or move; a press held from before the ad
    // still ends, without a click on what the ad hides.
    if (adCoversScreen) {
        if (event.action == PointerAction::Release) {
            StateOf(event.pointerId).eligibleForClick = false;
            OnRelease(event);
        }
        return;
    }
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

void EventSystem::Hover(PointerState& state, GameObject* target, const PointerEvent& event)
{
    chain.clear();
    for (GameObject* object = target; object != nullptr; object = ParentOf(*object))
        chain.emplace_back(object);
    // Exits first, then enters, each deepest first. Handles skip objects that a handler
    // destroyed on the way.
    for (const Handle<GameObject>& left : state.hovered)
        if (GameObject* object = left.Get(); object != nullptr && !Contains(chain, object))
            Send(object, PointerEventKind::Exit, event);
    for (const Handle<GameObject>& entered : chain)
        if (GameObject* object = entered.Get();
            object != nullptr && !Contains(state.hovered, object))
            Send(object, PointerEventKind::Enter, event);
    state.hovered.swap(chain);
}

void EventSystem::OnPress(const PointerEvent& event)
{
    PointerState& state = StateOf(event.pointerId);
    if (state.down)
        // A press without a release (a lost platform event): finish the first one here.
        OnRelease({PointerAction::Release, event.pointerId, event.position});
    GameObject* hit = RaycastTop(event.position);
    Hover(state, hit, event);

    GameObject* down = FindHandler(hit, PointerEventKind::Down);
    GameObject* click = FindHandler(hit, PointerEventKind::Click);
    GameObject* drag = DragTargetFrom(hit);
    state.down = true;
    state.dragging = false;
    state.eligibleForClick = true;
    state.pressed = Handle<GameObject>(down != nullptr ? down : click);
    state.clickTarget = Handle<GameObject>(click);
    state.dragTarget = Handle<GameObject>(drag);
    state.pressPosition = event.position;
    Send(drag, PointerEventKind::InitializePotentialDrag, event);
    Send(down, PointerEventKind::Down, event);
}

void EventSystem::OnMove(const PointerEvent& event)
{
    PointerState& state = StateOf(event.pointerId);
    if (state.down || event.pointerId == kMousePointerId)
        Hover(state, RaycastTop(event.position), event);
    if (!state.down)
        return;
    GameObject* drag = state.dragTarget.Get();
    if (drag == nullptr)
        return;
    if (!state.dragging &&
        glm::length(event.position - state.pressPosition) >= dragThresholdPixels) {
        state.dragging = true;
        state.eligibleForClick = false;
        if (GameObject* pressed = state.pressed.Get(); pressed != nullptr && pressed != drag) {
            Send(FindHandler(pressed, PointerEventKind::Up), PointerEventKind::Up, event);
            state.pressed = Handle<GameObject>();
        }
        Send(drag, PointerEventKind::BeginDrag, event);
    }
    if (state.dragging)
        Send(state.dragTarget.Get(), PointerEventKind::Drag, event);
}

void EventSystem::OnRelease(const PointerEvent& event)
{
    PointerState& state = StateOf(event.pointerId);
    bool mouse = event.pointerId == kMousePointerId;
    if (!state.down) {
        if (mouse)
            Hover(state, RaycastTop(event.position), event);
        return;
    }
    state.down = false;
    Send(FindHandler(state.pressed.Get(), PointerEventKind::Up), PointerEventKind::Up, event);
    GameObject* click = state.clickTarget.Get();
    if (state.eligibleForClick && click != nullptr &&
        FindHandler(RaycastTop(event.position), PointerEventKind::Click) == click)
        Send(click, PointerEventKind::Click, event);
    if (state.dragging)
        Send(state.dragTarget.Get(), PointerEventKind::EndDrag, event);
    state.dragging = false;
    state.eligibleForClick = false;
    state.pressed = Handle<GameObject>();
    state.clickTarget = Handle<GameObject>();
    state.dragTarget = Handle<GameObject>();
    // A lifted finger leaves whatever it touched; the mouse stays where it is.
    Hover(state, mouse ? RaycastTop(event.position) : nullptr, event);
}

}  // namespace spinshot
