// Interfaces a component implements to receive pointer events from the event system. The
// handler is looked for on the topmost target under the pointer, then up its parents.
#pragma once

#include "engine/input/PointerEvent.h"

namespace spinshot {

class PointerDownHandler
{
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

// Sent to the object that got the press, wherever the pointer is released.
class PointerUpHandler
{
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

// Press and release over the same object.
class PointerClickHandler
{
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

// The pointer left the object it pressed (or released over it).
class PointerExitHandler
{
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

// Moves of a pressed pointer, sent to the object that got the press.
class DragHandler
{
public:
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;

protected:
    ~DragHandler() = default;
};

}  // namespace spinshot
