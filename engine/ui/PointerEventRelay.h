// Passes the pointer events its object receives on: to callbacks listed per kind of event,
// and to another object's handlers (a child forwarding its drags to the scroll view above
// it). Scene or game code adds the entries and sets the target.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerHandlers.h"

#include <deque>

namespace spinshot {

class GameObject;

class PointerEventRelay final : public Component,
                                public PointerEnterHandler,
                                public PointerExitHandler,
                                public PointerDownHandler,
                                public PointerUpHandler,
                                public PointerClickHandler,
                                public InitializePotentialDragHandler,
                                public BeginDragHandler,
                                public DragHandler,
                                public EndDragHandler
{
public:
    struct Entry
    {
        PointerEventKind kind;
        Signal<const PointerEvent&> callback;
    };

    // Events are also sent to the nearest handler from this object up its parents.
    Handle<GameObject> target;

    // Appends an entry for events of the kind; add listeners to the returned callback. The
    // reference stays valid as long as the relay.
    Signal<const PointerEvent&>& AddEntry(PointerEventKind kind);
    const std::deque<Entry>& Entries() const { return entries; }

    // The relay takes a kind of event only when an entry or the target has a use for it.
    bool Handles(PointerEventKind kind) const;

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void Relay(PointerEventKind kind, const PointerEvent& event);
    GameObject* TargetHandler(PointerEventKind kind) const;

    std::deque<Entry> entries;
    // Set while the relay asks or feeds its target, so that a target chain leading back to
    // this relay ends there instead of going round for ever.
    mutable bool busy = false;
};

}  // namespace spinshot
