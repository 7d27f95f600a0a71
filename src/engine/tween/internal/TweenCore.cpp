#include "engine/tween/internal/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/MotionPreference.h"

namespace engine::detail {

void TweenCore::Fire(const std::function<void()>& cb) {
    if (!cb) return;
    // A copy, so a callback that replaces itself (or drops the last handle) stays alive while it runs.
    std::function<void()> run = cb;
    try {
        run();
    } catch (const std::exception& e) {
        Log::Error("tween", std::string("callback threw: ") + e.what());
    } catch (...) {
        Log::Error("tween", "callback threw");
    }
}

void TweenCore::Render(int loop, double pos, bool) {
    double p = duration > 0 ? pos / duration : 1;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    const Ease shape = MotionPreference::Reduced() ? Easing::WithoutOvershoot(ease) : ease;
    Apply(Easing::Evaluate(shape, float(p)), loopType == LoopType::Incremental ? loop : 0);
}

// GotoTime in steps. Each step that fires a callback answers false once the tween was killed, restarted
// or moved by that callback ("overtaken"); the move then stops where it is. The steps are inline: every
// running tween comes through here each frame, and out-of-line calls cost the tween stage a third.

void TweenCore::GotoTime(double t, bool callbacks) {
    if (killed) return;
    t = std::clamp(t, 0.0, FullDuration());
    if (startupDone && t == elapsed && (!callbacks || startFired)) return;
    const uint32_t ver = version;
    if (t < elapsed) {
        callbacks = false;  // rewinding never fires
        complete = false;
    }
    if (t < delay) return WaitInDelay(t);
    if (!StartOnce(callbacks, ver)) return;
    const Playhead at = Locate(t);
    if (t < elapsed) return Rewind(t, at);
    if (!FinishPassesBefore(at.loop, callbacks, ver)) return;
    if (!Show(t, at, callbacks, ver)) return;
    if (at.atEnd && !complete) Finish(callbacks, ver);
}

inline bool TweenCore::Overtaken(uint32_t ver) const {
    return killed || version != ver;
}

inline void TweenCore::WaitInDelay(double t) {
    elapsed = t;
    completedLoops = 0;
    if (startupDone) Render(0, 0, false);
}

inline bool TweenCore::StartOnce(bool callbacks, uint32_t ver) {
    if (!startupDone) {
        startupDone = true;
        Startup();
    }
    if (!callbacks || startFired) return true;
    startFired = true;
    Fire(onStart);
    return !Overtaken(ver);
}

inline TweenCore::Playhead TweenCore::Locate(double t) const {
    const double full = FullDuration();
    Playhead at;
    at.atEnd = t >= full;
    if (duration <= 0) {
        at.loop = std::max(loops, 1) - 1;
    } else if (at.atEnd) {
        at.loop = loops - 1;
        at.inLoop = duration;
    } else {
        // Most frames stay in the pass they are in; skip the division then.
        const double local = t - delay, passStart = completedLoops * duration;
        if (t >= elapsed && local >= passStart && local < passStart + duration) {
            at.loop = completedLoops;
            at.inLoop = local - passStart;
        } else {
            at.loop = int(std::floor(local / duration));
            at.inLoop = local - at.loop * duration;
        }
    }
    return at;
}

inline void TweenCore::Rewind(double t, const Playhead& at) {
    // Backward: land on the pass directly, without callbacks.
    completedLoops = at.loop;
    elapsed = t;
    Render(at.loop, at.inLoop, false);
}

inline bool TweenCore::FinishPassesBefore(int loop, bool callbacks, uint32_t ver) {
    // Forward: finish every pass crossed on the way, in order.
    while (completedLoops < loop) {
        Render(completedLoops, duration, callbacks);
        if (Overtaken(ver)) return false;
        ++completedLoops;
        if (callbacks) {
            Fire(onStepComplete);
            if (Overtaken(ver)) return false;
        }
    }
    return true;
}

inline bool TweenCore::Show(double t, const Playhead& at, bool callbacks, uint32_t ver) {
    elapsed = t;
    Render(at.loop, at.inLoop, callbacks);
    if (Overtaken(ver)) return false;
    if (callbacks) {
        Fire(onUpdate);
        if (Overtaken(ver)) return false;
    }
    return true;
}

inline void TweenCore::Finish(bool callbacks, uint32_t ver) {
    complete = true;
    completedLoops = std::max(loops, 1);
    if (callbacks) {
        Fire(onStepComplete);
        if (Overtaken(ver)) return;
        Fire(onComplete);
        if (Overtaken(ver)) return;
    }
    if (autoKill && !inSequence) Kill(false);
}

void TweenCore::CompleteNow() {
    if (killed || complete) return;
    if (loops < 0 && duration > 0) {
        // Endless: make the current pass the last one.
        const int pass = elapsed < delay ? 0 : int(std::floor((elapsed - delay) / duration));
        loops = pass + 1;
    }
    GotoTime(FullDuration(), true);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) {
        CompleteNow();
        if (killed) return;
    }
    killed = true;
    playing = false;
    Fire(onKill);
}

void TweenCore::ResetPass() {
    elapsed = 0;
    completedLoops = 0;
    complete = false;
    startFired = false;
}

}  // namespace engine::detail
