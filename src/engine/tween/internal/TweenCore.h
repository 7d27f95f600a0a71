#pragma once
// Internal: the shared record behind a Tween handle and the timeline arithmetic all tweens share.
// Game code never includes this; use Tween.h, Sequence.h and TweenManager.h.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Delay plus every pass (infinity when endless; the delay alone when a pass takes no time).
    double FullDuration() const {
        if (duration <= 0) return delay;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + duration * loops;
    }
    // Moves the playhead to `t` seconds (delay included). Forward moves fire callbacks when asked and
    // run each pass crossed on the way; backward moves only re-render.
    void GotoTime(double t, bool callbacks);
    // Ends the tween (firing its callbacks); an endless one ends its current pass.
    void CompleteNow();
    // Kills it, completing it first when asked; OnKill fires once.
    void Kill(bool complete);
    // Back to time 0 with callbacks armed again (values are not touched).
    virtual void ResetPass();
    // Value tweens turn into From tweens (others refuse).
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    bool Alive() const { return !link || link(); }
    // Runs a callback; an exception is logged and stops there.
    static void Fire(const std::function<void()>& cb);

    // Hot fields first: one frame's advance touches only these and the value tweener's own.
    double elapsed = 0;  // playhead, delay included
    double delay = 0;
    double duration = 0;
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    uint32_t version = 0;      // bumped by Restart and Goto so a running advance can tell it was overtaken
    bool startupDone = false;  // start values were read
    bool startFired = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;  // owned by a sequence, no longer by the manager
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool hasId = false;
    bool hasIntId = false;
    int intId = 0;
    const void* target = nullptr;
    std::function<bool()> link;
    std::function<void()> onUpdate;
    std::function<void()> onStart, onStepComplete, onComplete, onKill;
    std::string id;

protected:
    // Reads the start values (first time the playhead leaves the delay).
    virtual void Startup() {}
    // Shows pass `loop` at `pos` seconds into it.
    virtual void Render(int loop, double pos, bool callbacks);
    // Shows eased progress `e` of the pass; `loop` counts passes for incremental loops (else 0).
    virtual void Apply(float /*e*/, int /*loop*/) {}

private:
    // Where a time falls: which pass, how far into it, and whether it is the very end.
    struct Playhead {
        int loop = 0;
        double inLoop = 0;
        bool atEnd = false;
    };
    // The steps of GotoTime (see TweenCore.cpp).
    bool Overtaken(uint32_t ver) const;
    void WaitInDelay(double t);
    bool StartOnce(bool callbacks, uint32_t ver);
    Playhead Locate(double t) const;
    void Rewind(double t, const Playhead& at);
    bool FinishPassesBefore(int loop, bool callbacks, uint32_t ver);
    bool Show(double t, const Playhead& at, bool callbacks, uint32_t ver);
    void Finish(bool callbacks, uint32_t ver);
};

}  // namespace engine::detail
