#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/time/Time.h"

#include <utility>

namespace spinshot {

Routine::Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        Routine old(std::move(*this));
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Routine::~Routine()
{
    if (!handle)
        return;
    if (handle.promise().scheduler != nullptr && handle.promise().slot >= 0)
        handle.promise().scheduler->Stop(*this);
    handle.destroy();
}

namespace {

void Suspend(Routine::Handle handle, WaitKind wait, double resumeAt)
{
    Routine::promise_type& promise = handle.promise();
    promise.wait = wait;
    promise.resumeAt = resumeAt;
    promise.requestedFrame = Time::FrameCount();
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept
{
    Suspend(handle, WaitKind::GameSeconds, Time::GameTime() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const noexcept
{
    Suspend(handle, WaitKind::RealSeconds, Time::RealtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept
{
    Suspend(handle, WaitKind::NextFrame, 0.0);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const noexcept
{
    Suspend(handle, WaitKind::EndOfFrame, 0.0);
}

}  // namespace spinshot
