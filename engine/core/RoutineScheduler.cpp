#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/time/Time.h"

#include <cassert>

namespace spinshot {

namespace {

// Waits measured in float seconds land a hair early after many frames; this keeps a 0.2 s
// wait from slipping a whole frame.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler()
{
    for (Entry& entry : entries)
        if (entry.handle)
            entry.handle.promise().slot = -1;
}

void RoutineScheduler::Start(Component& owner, Routine& routine)
{
    assert(routine.Valid() && "starting an empty routine");
    if (routine.Done())
        return;
    Routine::Handle handle = routine.CoroutineHandle();
    Routine::promise_type& promise = handle.promise();
    if (promise.slot < 0) {
        promise.scheduler = this;
        promise.slot = static_cast<int>(entries.size());
        entries.push_back({handle, &owner, owner.Id()});
    }
    Resume(promise.slot);
}

void RoutineScheduler::Stop(Routine& routine)
{
    if (!routine.Valid())
        return;
    int slot = routine.CoroutineHandle().promise().slot;
    if (slot >= 0)
        Unregister(slot);
}

void RoutineScheduler::StopAll(const Component& owner)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].handle && entries[i].owner == &owner)
            Unregister(static_cast<int>(i));
}

void RoutineScheduler::Resume(int slot)
{
    Routine::Handle handle = entries[static_cast<std::size_t>(slot)].handle;
    handle.promise().wait = WaitKind::None;
    ++walking;
    handle.resume();
    --walking;
    // The routine may have stopped itself or its owner while it ran.
    if (handle.done() && handle.promise().slot >= 0)
        Unregister(handle.promise().slot);
    if (walking == 0)
        Compact();
}

void RoutineScheduler::Unregister(int slot)
{
    Entry& entry = entries[static_cast<std::size_t>(slot)];
    entry.handle.promise().slot = -1;
    entry.handle = nullptr;
    entry.owner = nullptr;
    ++holes;
}

void RoutineScheduler::ResumeDue(bool endOfFrame)
{
    long long frame = Time::FrameCount();
    ++walking;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Routine::Handle handle = entries[i].handle;
        if (!handle || !ObjectRegistry::IsAlive(entries[i].ownerId))
            continue;
        const Routine::promise_type& promise = handle.promise();
        bool due = false;
        if (endOfFrame) {
            due = promise.wait == WaitKind::EndOfFrame;
        } else if (frame > promise.requestedFrame) {
            switch (promise.wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::GameSeconds:
                due = Time::GameTime() + kTimeTolerance >= promise.resumeAt;
                break;
            case WaitKind::RealSeconds:
                due = Time::RealtimeSinceStartup() + kTimeTolerance >= promise.resumeAt;
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
            }
        }
        if (due)
            Resume(static_cast<int>(i));
    }
    --walking;
    Compact();
}

void RoutineScheduler::Compact()
{
    if (walking > 0 || holes == 0)
        return;
    std::size_t kept = 0;
    for (Entry& entry : entries) {
        if (!entry.handle)
            continue;
        entry.handle.promise().slot = static_cast<int>(kept);
        entries[kept++] = entry;
    }
    entries.resize(kept);
    holes = 0;
}

}  // namespace spinshot
