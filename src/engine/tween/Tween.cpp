/*
 * Builds tween records and hands out handles that steer them. A creation call checks its getter
 * and setter, has a record made, and passes it to Launch, which sets duration and ease, registers
 * the record with TweenManager and returns a handle sharing it. The fluent setters write fields of
 * that record, so a chain written right after creation takes effect before the tween first moves.
 * Playback calls such as Goto, Complete and Kill act on the record at once. On an empty handle
 * both kinds do nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MotionPreference.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenCore.h"
#include "engine/tween/internal/Tweeners.h"

namespace engine {
namespace detail {
namespace {

Ease g_DefaultEase = Ease::OutQuad;

// The manager and the returned handle share the record, so dropping the handle does not stop the
// tween. With 0.f as its first argument, std::max turns a negative or NaN length into 0.
Tween Launch(std::shared_ptr<TweenCore> core, float seconds) {
    core->duration = std::max(0.f, seconds);
    core->ease = g_DefaultEase;
    TweenManager::Instance().Add(core);
    return Tween(std::move(core));
}

template <class T>
Tween MakeTo(std::function<T()> g, std::function<void(T)> s, T end, float seconds) {
    if (!g || !s) {
        Log::Warning("tween", "To needs both a getter and a setter");
        return {};
    }
    return Launch(MakeValueTweener<T>(std::move(g), std::move(s), end), seconds);
}

template <class T>
Tween MakeFrom(std::function<T()> g, std::function<void(T)> s, T from, float seconds) {
    // MakeTo has already launched the tween, but nothing has advanced it yet, so From still finds
    // it unstarted. If MakeTo refused the pair, From runs on an empty handle and does nothing.
    return MakeTo(std::move(g), std::move(s), from, seconds).From();
}

bool CheckPair(bool ok, const char* what) {
    if (!ok) Log::Warning("tween", std::string(what) + " needs both a getter and a setter");
    return ok;
}

}  // namespace
}  // namespace detail

using detail::TweenCore;

// ---- TweenApi ----

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
    if (m_Core) m_Core->ease = ease;
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
    if (m_Core) m_Core->delay = std::max(0.f, seconds);
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
    if (m_Core) {
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        m_Core->loops = loops < 0 ? -1 : std::max(loops, 1);
        m_Core->loopType = type;
    }
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetId(std::string id) {
    if (m_Core) m_Core->id = std::move(id), m_Core->hasId = true;
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetId(int id) {
    // The flag, not the number, marks the id as set, so 0 is a usable id.
    if (m_Core) m_Core->intId = id, m_Core->hasIntId = true;
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetTarget(const void* key) {
    if (m_Core) m_Core->target = key;
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetLink(std::function<bool()> alive) {
    if (m_Core) m_Core->link = std::move(alive);
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetUpdate(bool unscaled) {
    if (m_Core) m_Core->unscaled = unscaled;
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetAutoKill(bool autoKill) {
    if (m_Core) m_Core->autoKill = autoKill;
    return Me();
}
template <class Self>
Self& TweenApi<Self>::SetRelative(bool relative) {
    if (m_Core) m_Core->relative = relative;
    return Me();
}
template <class Self>
Self& TweenApi<Self>::OnStart(Callback cb) {
    if (m_Core) m_Core->onStart = std::move(cb);
    return Me();
}
template <class Self>
Self& TweenApi<Self>::OnUpdate(Callback cb) {
    if (m_Core) m_Core->onUpdate = std::move(cb);
    return Me();
}
template <class Self>
Self& TweenApi<Self>::OnStepComplete(Callback cb) {
    if (m_Core) m_Core->onStepComplete = std::move(cb);
    return Me();
}
template <class Self>
Self& TweenApi<Self>::OnComplete(Callback cb) {
    if (m_Core) m_Core->onComplete = std::move(cb);
    return Me();
}
template <class Self>
Self& TweenApi<Self>::OnKill(Callback cb) {
    if (m_Core) m_Core->onKill = std::move(cb);
    return Me();
}

template <class Self>
void TweenApi<Self>::Play() {
    // A tween inside a sequence ignores this call, as the manager does not advance it. A complete
    // tween kept alive stays put too, because Update skips it; Restart gets it moving again.
    if (m_Core && !m_Core->killed && !m_Core->inSequence) m_Core->playing = true;
}
template <class Self>
void TweenApi<Self>::Pause() {
    if (m_Core && !m_Core->killed && !m_Core->inSequence) m_Core->playing = false;
}
template <class Self>
void TweenApi<Self>::Restart() {
    if (!m_Core || m_Core->killed || m_Core->inSequence) return;
    auto core = m_Core;  // a callback below may drop this handle
    // If one of this tween's own callbacks calls Restart, a GotoTime is still on the stack; the
    // new version makes it stop instead of carrying on from the old position.
    ++core->version;
    core->GotoTime(0, false);
    // Must follow GotoTime: with elapsed already 0, a started tween would return early there and
    // not show its start value. Clearing startFired lets onStart fire again.
    core->ResetPass();
    core->playing = true;
}
template <class Self>
void TweenApi<Self>::Complete() {
    if (!m_Core || m_Core->inSequence) return;
    auto core = m_Core;
    core->CompleteNow();
}
template <class Self>
void TweenApi<Self>::Kill(bool complete) {
    if (!m_Core) return;
    auto core = m_Core;
    core->Kill(complete);
}
template <class Self>
void TweenApi<Self>::Goto(float seconds, bool andPlay) {
    if (!m_Core || m_Core->killed || m_Core->inSequence) return;
    auto core = m_Core;
    ++core->version;
    // Record time includes the delay, so with a delay of 0.5, Goto(2) moves to 2.5.
    core->GotoTime(core->delay + std::max(0.f, seconds), false);
    if (!core->killed) core->playing = andPlay;
}

template <class Self>
bool TweenApi<Self>::IsActive() const {
    return m_Core && !m_Core->killed;
}
template <class Self>
bool TweenApi<Self>::IsPlaying() const {
    return IsActive() && m_Core->playing && !m_Core->complete;
}
template <class Self>
bool TweenApi<Self>::IsComplete() const {
    // Killing leaves this flag as it is, so after auto-kill a handle can still tell a finished
    // tween from one cut short.
    return m_Core && m_Core->complete;
}
template <class Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const {
    if (!m_Core) return 0;
    double past = std::max(0.0, m_Core->elapsed - m_Core->delay);
    // With a delay of 0.5, passes of 2 and elapsed at 5.5, past is 5 and the current pass has run
    // 5 - 2 * 2 = 1. A complete tween needs its own branch: after three passes past is 6, and the
    // subtraction would give 0 instead of 2.
    if (!includeLoops && m_Core->duration > 0 && !m_Core->complete)
        past -= std::floor(past / m_Core->duration) * m_Core->duration;
    else if (!includeLoops && m_Core->complete)
        past = m_Core->duration;
    return float(past);
}
template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
    if (!m_Core) return 0;
    if (!includeLoops) return float(m_Core->duration);
    return float(m_Core->FullDuration() - m_Core->delay);
}
template <class Self>
int TweenApi<Self>::CompletedLoops() const {
    return m_Core ? m_Core->completedLoops : 0;
}

// The member templates are defined in this source file, so these lines emit the code that other
// files link to. Another handle type needs its own line here.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

Tween& Tween::From(bool relative) {
    if (m_Core && !m_Core->killed && !m_Core->MakeFrom(relative))
        Log::Warning("tween", "From works only on a value tween that has not started");
    return *this;
}

// ---- creation ----

namespace Tweens {
using namespace detail;

// Written out per type because a template could not deduce T from a lambda. Once the arguments are
// std::function objects, MakeTo can deduce it.
Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeTo(std::move(g), std::move(s), end, d);
}
Tween To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return MakeTo(std::move(g), std::move(s), end, d);
}
Tween To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
    return MakeTo(std::move(g), std::move(s), end, d);
}
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeTo(std::move(g), std::move(s), end, d);
}
Tween From(std::function<float()> g, std::function<void(float)> s, float from, float d) {
    return MakeFrom(std::move(g), std::move(s), from, d);
}
Tween From(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 from, float d) {
    return MakeFrom(std::move(g), std::move(s), from, d);
}
Tween From(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 from, float d) {
    return MakeFrom(std::move(g), std::move(s), from, d);
}
Tween From(std::function<Color()> g, std::function<void(Color)> s, Color from, float d) {
    return MakeFrom(std::move(g), std::move(s), from, d);
}

Tween Rotate(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d, RotateMode mode) {
    if (!CheckPair(g && s, "Rotate")) return {};
    return Launch(MakeValueTweener<Vec3>(std::move(g), std::move(s), end, mode == RotateMode::Fast), d);
}
Tween Jump(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float power, int jumps, float d) {
    if (!CheckPair(g && s, "Jump")) return {};
    return Launch(MakeJumpTweener(std::move(g), std::move(s), end, power, jumps), d);
}
Tween Path(std::function<Vec3()> g, std::function<void(Vec3)> s, std::vector<BezierSegment> path, float d) {
    if (!CheckPair(g && s, "Path")) return {};
    return Launch(MakePathTweener(std::move(g), std::move(s), std::move(path)), d);
}
Tween Shake(std::function<Vec3()> g, std::function<void(Vec3)> s, float d, Vec3 strength, int vibrato,
            float randomness, bool fadeOut) {
    if (!CheckPair(g && s, "Shake")) return {};
    // Reduced motion zeroes the strength but keeps the tween and its length, so completion
    // callbacks come at the usual time. A later change of the preference does not alter the
    // strength.
    if (MotionPreference::Reduced()) strength = Vec3{};
    return Launch(MakeShakeTweener(std::move(g), std::move(s), d, strength, vibrato, randomness, fadeOut), d);
}
Tween Punch(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 punch, float d, int vibrato,
            float elasticity) {
    if (!CheckPair(g && s, "Punch")) return {};
    if (MotionPreference::Reduced()) punch = Vec3{};
    return Launch(MakePunchTweener(std::move(g), std::move(s), punch, d, vibrato, elasticity), d);
}
Tween DelayedCall(float seconds, std::function<void()> cb) {
    auto core = std::make_shared<TweenCore>();
    // The call sits in the onComplete slot, so OnComplete on the returned handle would replace it.
    // A wait of 0 fires in the next Update, not inside this call.
    core->onComplete = std::move(cb);
    Tween t = Launch(std::move(core), std::max(0.f, seconds));
    return t.SetEase(Ease::Linear);
}

void SetDefaultEase(Ease ease) {
    g_DefaultEase = ease;
}
Ease DefaultEase() {
    return g_DefaultEase;
}

}  // namespace Tweens
}  // namespace engine
