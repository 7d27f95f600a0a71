#pragma once
// The player's wish for less motion on screen. While it is set, shakes and punches keep their
// timing but stay where they began, tweens lose the overshoot of their Back, Elastic and Bounce
// eases, and particle systems run as usual without being drawn, so nothing that waits on an effect,
// nor the random numbers the effects draw, changes.
//
// Thread safety: main thread only.

namespace engine {

class MotionPreference {
public:
    static bool Reduced() { return s_Reduced; }
    static void SetReduced(bool reduced) { s_Reduced = reduced; }

private:
    static inline bool s_Reduced = false;
};

}  // namespace engine
