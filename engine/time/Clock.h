// Sources of real time for the frame loop. The loop reads one clock; tests and headless runs
// inject a manual or fixed-step clock, so frames advance by exact amounts.
#pragma once

namespace spinshot {

class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds of real time since an arbitrary start; never decreases.
    virtual double NowSeconds() = 0;
};

// The machine's monotonic clock, for the windowed game.
class SteadyClock final : public Clock
{
public:
    SteadyClock();
    double NowSeconds() override;

private:
    double startSeconds;
};

// Advanced by hand; tests step it before each frame.
class ManualClock final : public Clock
{
public:
    double NowSeconds() override { return nowSeconds; }
    void Advance(double seconds) { nowSeconds += seconds; }

private:
    double nowSeconds = 0.0;
};

// Every reading is one step later than the previous one: one reading per frame gives a
// fixed frame time (headless runs at 1/60 s).
class FixedStepClock final : public Clock
{
public:
    explicit FixedStepClock(double stepSeconds) : stepSeconds(stepSeconds) {}
    double NowSeconds() override { return stepSeconds * static_cast<double>(readings++); }

private:
    double stepSeconds;
    long long readings = 0;
};

}  // namespace spinshot
