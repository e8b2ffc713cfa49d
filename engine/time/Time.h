// Frame and physics timing in game time and real time. The frame loop writes it once per frame
// (and around each fixed step); components only read it, except for the time scale and the
// target frame rate, which game code may set.
#pragma once

namespace spinshot {

class Time
{
public:
    // Seconds of game time of this frame: real frame time, capped, times the time scale.
    // Inside a fixed step it is the fixed step duration, so physics-step code may read it too.
    static float DeltaTime();
    // Seconds of real time of this frame, not capped and not scaled.
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // The longest game-time frame; longer real frames are clipped to it.
    static float MaximumDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Game seconds since the loop started.
    static double GameTime();
    // Real seconds since the loop started.
    static double RealtimeSinceStartup();
    static long long FrameCount();
    static bool InFixedStep();
    // Frames per second the windowed loop aims for; 0 or less means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Frame loop only. Reset takes the clock's reading at the world's creation, where the first
    // frame starts.
    static void Reset(double realNowSeconds);
    static void BeginFrame(double realNowSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace spinshot
