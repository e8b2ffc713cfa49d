/*
 * Each handler method hands its event to one shared routine, which invokes the matching entries
 * and then sends the event to the handler found from the target. Handles answers from the same two
 * sources, so the relay accepts just the kinds it can pass on. A busy flag guards both the search
 * and the sending against re-entry.
 */
#include "engine/ui/PointerEventRelay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace spinshot {

Signal<const PointerEvent&>& PointerEventRelay::AddEntry(PointerEventKind kind)
{
    // Appending to a deque leaves references to its elements valid, so callbacks handed out
    // earlier survive.
    entries.push_back({kind, {}});
    return entries.back().callback;
}

GameObject* PointerEventRelay::TargetHandler(PointerEventKind kind) const
{
    GameObject* start = target.Get();
    if (start == nullptr || busy)
        return nullptr;
    // If the search comes back to this relay, Handles answers false while the flag is set, and the
    // search does not recurse.
    busy = true;
    GameObject* handler = EventSystem::FindHandler(start, kind);
    busy = false;
    return handler;
}

bool PointerEventRelay::Handles(PointerEventKind kind) const
{
    if (busy)
        return false;
    bool listed = std::any_of(entries.begin(), entries.end(),
                              [kind](const Entry& entry) { return entry.kind == kind; });
    return listed || TargetHandler(kind) != nullptr;
}

void PointerEventRelay::Relay(PointerEventKind kind, const PointerEvent& event)
{
    if (busy)
        return;
    // Entries added by a callback wait for the next event.
    std::size_t count = entries.size();
    // Goes by index because an entry added by a callback would invalidate deque iterators.
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].kind == kind)
            entries[i].callback.Invoke(event);
    // Looked up after the callbacks, so a target they change takes effect for this same event.
    if (GameObject* handler = TargetHandler(kind)) {
        // TargetHandler has cleared the flag by now; it is set again so that an event sent back
        // here is dropped.
        busy = true;
        EventSystem::Send(handler, kind, event);
        busy = false;
    }
}

void PointerEventRelay::OnPointerEnter(const PointerEvent& event)
{
    Relay(PointerEventKind::Enter, event);
}

void PointerEventRelay::OnPointerExit(const PointerEvent& event)
{
    Relay(PointerEventKind::Exit, event);
}

void PointerEventRelay::OnPointerDown(const PointerEvent& event)
{
    Relay(PointerEventKind::Down, event);
}

void PointerEventRelay::OnPointerUp(const PointerEvent& event)
{
    Relay(PointerEventKind::Up, event);
}

void PointerEventRelay::OnPointerClick(const PointerEvent& event)
{
    Relay(PointerEventKind::Click, event);
}

void PointerEventRelay::OnInitializePotentialDrag(const PointerEvent& event)
{
    Relay(PointerEventKind::InitializePotentialDrag, event);
}

void PointerEventRelay::OnBeginDrag(const PointerEvent& event)
{
    Relay(PointerEventKind::BeginDrag, event);
}

void PointerEventRelay::OnDrag(const PointerEvent& event)
{
    Relay(PointerEventKind::Drag, event);
}

void PointerEventRelay::OnEndDrag(const PointerEvent& event)
{
    Relay(PointerEventKind::EndDrag, event);
}

}  // namespace spinshot
