#include "engine/time/Time.h"

#include <algorithm>

namespace spinshot {

namespace {

struct TimeState
{
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    double lastRealNow = 0.0;
    long long frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

TimeState state;

}  // namespace

float Time::DeltaTime()
{
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
float Time::UnscaledDeltaTime()
{
    return state.unscaledDeltaTime;
}
float Time::FixedDeltaTime()
{
    return state.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds)
{
    state.fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::MaximumDeltaTime()
{
    return state.maximumDeltaTime;
}
float Time::TimeScale()
{
    return state.timeScale;
}
void Time::SetTimeScale(float scale)
{
    state.timeScale = std::max(scale, 0.0f);
}
double Time::GameTime()
{
    return state.gameTime;
}
double Time::RealtimeSinceStartup()
{
    return state.realTime;
}
long long Time::FrameCount()
{
    return state.frameCount;
}
bool Time::InFixedStep()
{
    return state.inFixedStep;
}
int Time::TargetFrameRate()
{
    return state.targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond)
{
    state.targetFrameRate = framesPerSecond;
}

void Time::Reset(double realNowSeconds)
{
    state = TimeState{};
    state.lastRealNow = realNowSeconds;
}

void Time::BeginFrame(double realNowSeconds)
{
    double realDelta = std::max(realNowSeconds - state.lastRealNow, 0.0);
    state.lastRealNow = realNowSeconds;
    state.unscaledDeltaTime = static_cast<float>(realDelta);
    state.realTime += realDelta;
    float capped = std::min(state.unscaledDeltaTime, state.maximumDeltaTime);
    state.deltaTime = capped * state.timeScale;
    state.gameTime += state.deltaTime;
    ++state.frameCount;
}

void Time::BeginFixedStep()
{
    state.inFixedStep = true;
}

void Time::EndFixedStep()
{
    state.inFixedStep = false;
}

}  // namespace spinshot
