// Frame-stepped routines as C++20 coroutines. A function returning Routine may co_await
// WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame or EndOfFrame. A component
// starts it on itself; the frame loop resumes it when its wait is over. Stopping leaves it
// suspended where it stood, and starting it again runs its next step at once.
#pragma once

#include <coroutine>
#include <exception>

namespace spinshot {

class RoutineScheduler;

enum class WaitKind
{
    None,
    NextFrame,
    GameSeconds,
    RealSeconds,
    EndOfFrame
};

class Routine
{
public:
    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        long long requestedFrame = 0;
        RoutineScheduler* scheduler = nullptr;
        int slot = -1;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Routines run inside the frame loop, which no exception may cross.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return handle && handle.done(); }
    // Started on a component and not stopped or finished.
    bool Running() const { return handle && handle.promise().slot >= 0; }
    Handle CoroutineHandle() const { return handle; }

private:
    Handle handle;
};

struct WaitForSeconds
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace spinshot
