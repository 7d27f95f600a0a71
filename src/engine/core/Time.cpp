/*
 * Samples a clock once per frame and adds up scaled and unscaled time from the differences. The
 * static readers go through s_Current and, when it is null, return 0, or 1 for the time scale.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

Time* Time::s_Current = nullptr;

Time::Time(Clock* clock) : m_Clock(clock), m_Start(clock->Now()), m_LastNow(m_Start) {}

void Time::BeginFrame() {
    double now = m_Clock->Now();
    // A clock that stands still or steps back gives a delta of 0, so accumulated time never
    // decreases. At scale 0.5, a step of 0.02 s adds 0.02 to unscaled time and 0.01 to game time.
    m_UnscaledDelta = now > m_LastNow ? now - m_LastNow : 0;
    m_LastNow = now;
    m_Delta = m_UnscaledDelta * m_Scale;
    m_UnscaledTime += m_UnscaledDelta;
    m_GameTime += m_Delta;
    ++m_Frame;
}

float Time::DeltaTime() {
    return s_Current ? float(s_Current->m_Delta) : 0.f;
}
float Time::UnscaledDeltaTime() {
    return s_Current ? float(s_Current->m_UnscaledDelta) : 0.f;
}
float Time::GameTime() {
    return float(GameTimeExact());
}
float Time::UnscaledTime() {
    return s_Current ? float(s_Current->m_UnscaledTime) : 0.f;
}
float Time::RealtimeSinceStartup() {
    return float(RealtimeExact());
}
float Time::TimeScale() {
    return s_Current ? s_Current->m_Scale : 1.f;
}
int64_t Time::FrameCount() {
    return s_Current ? s_Current->m_Frame : 0;
}
double Time::GameTimeExact() {
    return s_Current ? s_Current->m_GameTime : 0.0;
}
double Time::RealtimeExact() {
    return s_Current ? s_Current->m_Clock->Now() - s_Current->m_Start : 0.0;
}

void Time::SetTimeScale(float scale) {
    if (!s_Current) return;
    // Written as a negated comparison so that NaN is caught too.
    if (!(scale >= 0)) {
        Log::Warning("time", "a negative or invalid time scale was set to 0");
        scale = 0;
    }
    s_Current->m_Scale = scale;
}

}  // namespace engine
