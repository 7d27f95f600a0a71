#pragma once
// Time of the running Engine, read through static functions (all zero when no Engine exists).
// Frame values are fixed at the start of each frame; RealtimeSinceStartup reads the clock live.
//
// Thread safety: main thread only.
#include <cstdint>

namespace engine {

class Clock;

class Time {
public:
    // Scaled seconds the current frame covers.
    static float DeltaTime();
    // Unscaled seconds the current frame covers.
    static float UnscaledDeltaTime();
    // Scaled seconds since the engine started, at the start of this frame.
    static float GameTime();
    // Unscaled seconds since the engine started, at the start of this frame.
    static float UnscaledTime();
    // Seconds since the engine started, read from the clock now.
    static float RealtimeSinceStartup();
    // Factor applied to game time (1 normal, 0 paused); takes effect from the next frame.
    static float TimeScale();
    // Negative values are clamped to 0 (logged).
    static void SetTimeScale(float scale);
    // Number of the current frame: 1 during the first Frame, 0 before it.
    static int64_t FrameCount();

    // Double-precision game and real time, used by timed waits.
    static double GameTimeExact();
    static double RealtimeExact();

private:
    friend class Engine;
    explicit Time(Clock* clock);
    void BeginFrame();

    Clock* m_Clock;
    double m_Start;
    double m_LastNow;
    double m_Delta = 0;
    double m_UnscaledDelta = 0;
    double m_GameTime = 0;
    double m_UnscaledTime = 0;
    float m_Scale = 1;
    int64_t m_Frame = 0;
    static Time* s_Current;
};

}  // namespace engine
