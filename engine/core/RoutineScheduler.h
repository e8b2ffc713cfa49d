// Keeps the started routines of a world and resumes those whose wait is over. The frame loop
// calls ResumeDue after Update and at the end of the frame; components start and stop.
#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/Routine.h"

#include <vector>

namespace spinshot {

class Component;

class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Registers the routine under its owner and runs its next step at once. A routine that is
    // already running just runs its next step now.
    void Start(Component& owner, Routine& routine);
    void Stop(Routine& routine);
    void StopAll(const Component& owner);
    // endOfFrame false: routines waiting for a later frame or for elapsed time;
    // true: routines waiting for the end of this frame.
    void ResumeDue(bool endOfFrame);
    std::size_t RunningCount() const { return entries.size() - holes; }

private:
    struct Entry
    {
        Routine::Handle handle;
        Component* owner = nullptr;
        ObjectId ownerId;
    };

    void Resume(int slot);
    void Unregister(int slot);
    void Compact();

    std::vector<Entry> entries;
    std::size_t holes = 0;
    int walking = 0;
};

}  // namespace spinshot
