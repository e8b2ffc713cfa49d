// Interfaces a component implements to receive pointer events from the event system. A
// handler is looked for on the topmost raycast target under the pointer, then up its parents;
// enter and exit go to each object the pointer comes over or leaves.
#pragma once

#include "engine/input/PointerEvent.h"

namespace spinshot {

enum class PointerEventKind
{
    Enter,
    Exit,
    Down,
    Up,
    Click,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag
};

// The pointer came over the object or one of its children: a mouse moving or a finger
// pressing.
class PointerEnterHandler
{
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

// The pointer left the object and its children, or a finger touching it lifted.
class PointerExitHandler
{
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler
{
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

// Sent to the object that got the press, wherever the pointer is released; sent early when a
// drag of another object takes the pointer over.
class PointerUpHandler
{
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

// Press and release over the same object, with no drag in between.
class PointerClickHandler
{
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

// A press that a drag may follow: sent at the press to the object that would be dragged.
class InitializePotentialDragHandler
{
public:
    virtual void OnInitializePotentialDrag(const PointerEvent& event) = 0;

protected:
    ~InitializePotentialDragHandler() = default;
};

// Sent once the pressed pointer has moved the drag threshold from where it went down.
class BeginDragHandler
{
public:
    virtual void OnBeginDrag(const PointerEvent& event) = 0;

protected:
    ~BeginDragHandler() = default;
};

// Every move of a pointer that is dragging, the move that began the drag included.
class DragHandler
{
public:
    virtual void OnDrag(const PointerEvent& event) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler
{
public:
    virtual void OnEndDrag(const PointerEvent& event) = 0;

protected:
    ~EndDragHandler() = default;
};

}  // namespace spinshot
