// A reference to a scene object or component that reads null once its target is destroyed.
// Anything kept beyond one call (routines, timers, signals, callbacks) holds one of these.
#pragma once

#include "engine/core/ObjectId.h"

namespace spinshot {

template <typename T> class Handle
{
public:
    Handle() = default;
    Handle(T* target) : target(target), id(target != nullptr ? target->Id() : ObjectId{}) {}
    Handle(T& target) : Handle(&target) {}

    T* Get() const { return target != nullptr && ObjectRegistry::IsAlive(id) ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when a target was ever set, even if it is gone now.
    bool WasSet() const { return target != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id == b.id; }

private:
    T* target = nullptr;
    ObjectId id;
};

}  // namespace spinshot
