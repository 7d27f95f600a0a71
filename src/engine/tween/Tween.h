#pragma once
// Tweens: values animated over time on any getter/setter pair, driven by TweenManager::Update.
//
//   engine::Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.3f)
//       .SetEase(engine::Ease::OutBack).SetId("FadeIn").OnComplete([] { ... });
//
// A Tween is a small handle over a shared record: copy it freely and keep it as long as you like.
// Once the tween is killed (finished with auto-kill, killed, or its linked target gone) every call on
// the handle does nothing and the queries answer "not active". A new tween plays at once; its start
// values are read when it first leaves its delay.
//
// Thread safety: main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenCore;
}

// What a new pass does after the first: start over, play backwards, or continue from the end.
enum class LoopType : int32_t { Restart, Yoyo, Incremental };
// How a rotation reaches its Euler angles: the short way round per axis, or literally.
enum class RotateMode : int32_t { Fast, FastBeyond360 };

// The calls shared by Tween and Sequence; the fluent setters return the handle's own type.
template <class Self>
class TweenApi {
public:
    using Callback = std::function<void()>;

    // Ease of each pass (default: Tweens::DefaultEase() for tweens, Linear for sequences).
    Self& SetEase(Ease ease);
    // Seconds to wait before the first pass.
    Self& SetDelay(float seconds);
    // Number of passes; -1 loops for ever. Restart, Yoyo or Incremental passes.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Id for TweenManager::Kill / IsTweening.
    Self& SetId(std::string id);
    Self& SetId(const char* id) { return SetId(std::string(id ? id : "")); }
    Self& SetId(int id);
    // Key for TweenManager::Kill(target) / IsTweening(target); shortcuts set it to the target object.
    Self& SetTarget(const void* key);
    // The tween is dropped silently (no OnComplete, no OnKill) once `alive` answers false.
    Self& SetLink(std::function<bool()> alive);
    // True: advance with unscaled time (ignores the time scale).
    Self& SetUpdate(bool unscaled);
    // False keeps the tween after it completes, so it can be restarted (default true).
    Self& SetAutoKill(bool autoKill);
    // End value taken as an offset from the start value (tweens; read when the tween starts).
    Self& SetRelative(bool relative = true);
    // Called once when the first pass begins (after the delay), and again after Restart.
    Self& OnStart(Callback cb);
    // Called after every advance that changed the value.
    Self& OnUpdate(Callback cb);
    // Called at the end of every pass.
    Self& OnStepComplete(Callback cb);
    // Called once when the last pass ends (or Complete is called).
    Self& OnComplete(Callback cb);
    // Called once when the tween is killed, whatever the reason.
    Self& OnKill(Callback cb);

    // Resumes a paused tween.
    void Play();
    // Stops advancing until Play.
    void Pause();
    // Back to the start (delay included), callbacks armed again, playing.
    void Restart();
    // Jumps to the end, firing the callbacks on the way; an endless tween ends its current pass.
    void Complete();
    // Kills the tween, completing it first when asked.
    void Kill(bool complete = false);
    // Moves to `seconds` past the delay (across passes) without callbacks; pauses unless andPlay.
    void Goto(float seconds, bool andPlay = false);

    // Not killed.
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    // Reached its end (and not restarted since).
    bool IsComplete() const;
    // Seconds played past the delay, across passes, or within the current pass.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of all passes (infinity when endless) or of one pass; the delay is not counted.
    float Duration(bool includeLoops = true) const;
    // Passes finished so far.
    int CompletedLoops() const;
    // Same as IsActive.
    explicit operator bool() const { return IsActive(); }
    // True when both refer to the same record.
    bool operator==(const TweenApi& o) const { return m_Core == o.m_Core; }

protected:
    // The record behind the handle; a sequence reads its children's.
    friend class Sequence;
    const std::shared_ptr<detail::TweenCore>& Core() const { return m_Core; }

    TweenApi() = default;
    explicit TweenApi(std::shared_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}
    Self& Me() { return static_cast<Self&>(*this); }
    std::shared_ptr<detail::TweenCore> m_Core;
};

class Tween : public TweenApi<Tween> {
public:
    // An empty handle: every call does nothing.
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenApi(std::move(core)) {}
    // Turns a value tween that has not started into one from `value` (or current + value when
    // relative) to the current value, and sets `value` at once.
    Tween& From(bool relative = false);
};

// One segment of a cubic Bezier path: from the previous point through two control points to `end`.
struct BezierSegment {
    Vec3 control1, control2, end;
};

namespace Tweens {
// Tween from the current value to `end` over `duration` seconds.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Tween from `from` (set at once) back to the current value.
Tween From(std::function<float()> getter, std::function<void(float)> setter, float from, float duration);
Tween From(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 from, float duration);
Tween From(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 from, float duration);
Tween From(std::function<Color()> getter, std::function<void(Color)> setter, Color from, float duration);
// Euler-angle tween; Fast turns each axis the short way round (ignored when relative).
Tween Rotate(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration,
             RotateMode mode = RotateMode::Fast);
// `jumps` hops of height `power` (along +y) while moving to `end`.
Tween Jump(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float power, int jumps,
           float duration);
// Along cubic Bezier segments from the current value, at constant speed over the whole path.
Tween Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<BezierSegment> path,
           float duration);
// Shake around the current value: `vibrato` shakes per second of at most `strength` per axis, each
// turning back within `randomness` degrees, weakening to nothing when fadeOut. Ends where it began.
Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration, Vec3 strength,
            int vibrato = 10, float randomness = 90, bool fadeOut = true);
// Springs out by `punch` and back, `vibrato` swings per second, overshooting back by `elasticity`.
Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float duration,
            int vibrato = 10, float elasticity = 1);
// Calls `cb` after `seconds` (a tween without a value).
Tween DelayedCall(float seconds, std::function<void()> cb);

// Ease given to tweens created from now on (initially OutQuad).
void SetDefaultEase(Ease ease);
Ease DefaultEase();
}  // namespace Tweens

}  // namespace engine
