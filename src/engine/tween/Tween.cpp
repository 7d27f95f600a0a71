#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/internal/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {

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
    Apply(Easing::Evaluate(ease, float(p)), loopType == LoopType::Incremental ? loop : 0);
}

void TweenCore::GotoTime(double t, bool callbacks) {
    if (killed) return;
    const double full = FullDuration();
    t = std::clamp(t, 0.0, full);
    if (startupDone && t == elapsed && (!callbacks || startFired)) return;
    const uint32_t ver = version;
    auto overtaken = [&] { return killed || version != ver; };

    if (t < elapsed) {
        callbacks = false;  // rewinding never fires
        complete = false;
    }
    if (t < delay) {
        elapsed = t;
        completedLoops = 0;
        if (startupDone) Render(0, 0, false);
        return;
    }
    if (!startupDone) {
        startupDone = true;
        Startup();
    }
    if (callbacks && !startFired) {
        startFired = true;
        Fire(onStart);
        if (overtaken()) return;
    }

    const bool atEnd = t >= full;
    int loop = 0;
    double inLoop = 0;
    if (duration <= 0) {
        loop = std::max(loops, 1) - 1;
    } else if (atEnd) {
        loop = loops - 1;
        inLoop = duration;
    } else {
        // Most frames stay in the pass they are in; skip the division then.
        const double local = t - delay, passStart = completedLoops * duration;
        if (t >= elapsed && local >= passStart && local < passStart + duration) {
            loop = completedLoops;
            inLoop = local - passStart;
        } else {
            loop = int(std::floor(local / duration));
            inLoop = local - loop * duration;
        }
    }

    if (t < elapsed) {  // backward: land on the pass directly
        completedLoops = loop;
        elapsed = t;
        Render(loop, inLoop, false);
        return;
    }
    // Forward: finish every pass crossed on the way, in order.
    while (completedLoops < loop) {
        Render(completedLoops, duration, callbacks);
        if (overtaken()) return;
        ++completedLoops;
        if (callbacks) {
            Fire(onStepComplete);
            if (overtaken()) return;
        }
    }
    elapsed = t;
    Render(loop, inLoop, callbacks);
    if (overtaken()) return;
    if (callbacks) {
        Fire(onUpdate);
        if (overtaken()) return;
    }
    if (atEnd && !complete) {
        complete = true;
        completedLoops = std::max(loops, 1);
        if (callbacks) {
            Fire(onStepComplete);
            if (overtaken()) return;
            Fire(onComplete);
            if (overtaken()) return;
        }
        if (autoKill && !inSequence) Kill(false);
    }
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

namespace {

Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Tween of one value between a start and an end.
template <class T>
class ValueTweener final : public TweenCore {
public:
    ValueTweener(std::function<T()> g, std::function<void(T)> s, T endArg)
        : m_Get(std::move(g)), m_Set(std::move(s)), m_Arg(endArg) {}

    bool MakeFrom(bool fromRelative) override {
        if (startupDone || m_From) return false;
        m_From = true;
        m_End = m_Get();
        m_Start = fromRelative ? m_End + m_Arg : m_Arg;
        m_Set(m_Start);
        return true;
    }
    // Rotations: per-axis shortest way round.
    bool shortestAngles = false;

protected:
    void Startup() override {
        if (m_From) return;
        m_Start = m_Get();
        m_End = relative ? m_Start + m_Arg : m_Arg;
        if constexpr (std::is_same_v<T, Vec3>) {
            if (shortestAngles && !relative) {
                auto wrap = [](float from, float to) {
                    float d = std::fmod(to - from, 360.f);
                    if (d > 180) d -= 360;
                    if (d < -180) d += 360;
                    return from + d;
                };
                m_End = {wrap(m_Start.x, m_End.x), wrap(m_Start.y, m_End.y), wrap(m_Start.z, m_End.z)};
            }
        }
    }
    void Apply(float e, int loop) override {
        // Exact ends, so a finished tween lands precisely on its target.
        if (loop == 0 && e == 1) return m_Set(m_End);
        if (loop == 0 && e == 0) return m_Set(m_Start);
        m_Set(Lerp(m_Start, m_End, e + float(loop)));
    }

private:
    std::function<T()> m_Get;
    std::function<void(T)> m_Set;
    T m_Arg;
    T m_Start{}, m_End{};
    bool m_From = false;
};

// Base of the Vec3 tweens whose value is a start point plus a curve.
class CurveTweener : public TweenCore {
public:
    CurveTweener(std::function<Vec3()> g, std::function<void(Vec3)> s)
        : m_Get(std::move(g)), m_Set(std::move(s)) {}

protected:
    void Startup() override {
        m_Start = m_Get();
        Prepare();
    }
    void Apply(float e, int loop) override { m_Set(At(e) + Span() * float(loop)); }
    virtual void Prepare() {}
    // Value at eased progress e.
    virtual Vec3 At(float e) const = 0;
    // How far one pass moves (incremental loops add it per pass).
    virtual Vec3 Span() const { return {}; }

    std::function<Vec3()> m_Get;
    std::function<void(Vec3)> m_Set;
    Vec3 m_Start;
};

class JumpTweener final : public CurveTweener {
public:
    JumpTweener(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float power, int jumps)
        : CurveTweener(std::move(g), std::move(s)), m_Arg(end), m_Power(power), m_Jumps(std::max(jumps, 1)) {}

protected:
    void Prepare() override { m_End = relative ? m_Start + m_Arg : m_Arg; }
    Vec3 At(float e) const override {
        if (e == 1) return m_End;
        // Each hop is a parabola reaching `power` at its middle.
        float u = Clamp01(e) * float(m_Jumps);
        float f = u - std::floor(u);
        Vec3 p = Lerp(m_Start, m_End, e);
        p.y += m_Power * 4 * f * (1 - f);
        return p;
    }
    Vec3 Span() const override { return m_End - m_Start; }

private:
    Vec3 m_Arg, m_End;
    float m_Power;
    int m_Jumps;
};

class PathTweener final : public CurveTweener {
public:
    PathTweener(std::function<Vec3()> g, std::function<void(Vec3)> s, std::vector<BezierSegment> path)
        : CurveTweener(std::move(g), std::move(s)), m_Path(std::move(path)) {}

protected:
    static constexpr int kSamples = 16;  // per segment, for the arc-length table

    void Prepare() override {
        if (relative)
            for (auto& seg : m_Path) seg.control1 += m_Start, seg.control2 += m_Start, seg.end += m_Start;
        m_Lengths.assign(1, 0.f);
        Vec3 prev = m_Start;
        for (size_t i = 0; i < m_Path.size(); ++i)
            for (int k = 1; k <= kSamples; ++k) {
                Vec3 p = Point(i, float(k) / kSamples);
                m_Lengths.push_back(m_Lengths.back() + (p - prev).Length());
                prev = p;
            }
    }
    Vec3 At(float e) const override {
        if (m_Path.empty()) return m_Start;
        if (e >= 1) return m_Path.back().end;
        if (e <= 0) return m_Start;
        const float total = m_Lengths.back();
        if (total <= 0) return m_Path.back().end;
        // Constant speed: find the sample interval that holds the distance, then interpolate in it.
        const float d = e * total;
        size_t j = size_t(std::upper_bound(m_Lengths.begin(), m_Lengths.end(), d) - m_Lengths.begin());
        j = std::clamp<size_t>(j, 1, m_Lengths.size() - 1);
        const float a = m_Lengths[j - 1], b = m_Lengths[j];
        const float local = (float(j - 1) + (b > a ? (d - a) / (b - a) : 0)) / kSamples;
        size_t seg = std::min(size_t(local), m_Path.size() - 1);
        return Point(seg, local - float(seg));
    }
    Vec3 Span() const override { return m_Path.empty() ? Vec3{} : m_Path.back().end - m_Start; }

private:
    Vec3 Point(size_t seg, float u) const {
        const Vec3 p0 = seg == 0 ? m_Start : m_Path[seg - 1].end;
        const BezierSegment& s = m_Path[seg];
        const float v = 1 - u;
        return p0 * (v * v * v) + s.control1 * (3 * v * v * u) + s.control2 * (3 * v * u * u) +
               s.end * (u * u * u);
    }

    std::vector<BezierSegment> m_Path;
    std::vector<float> m_Lengths;  // distance along the path at each sample, first 0
};

class ShakeTweener final : public CurveTweener {
public:
    ShakeTweener(std::function<Vec3()> g, std::function<void(Vec3)> s, float seconds, Vec3 strength,
                 int vibrato, float randomness, bool fadeOut)
        : CurveTweener(std::move(g), std::move(s)),
          m_Strength(strength),
          m_Count(std::max(2, int(std::lround(float(std::max(vibrato, 1)) * seconds)))),
          m_Randomness(std::clamp(randomness, 0.f, 180.f)),
          m_FadeOut(fadeOut) {}

protected:
    void Prepare() override {
        // Two independent angle walks, each turning back (180 degrees) give or take the randomness:
        // one drives x and y, the other z, so a z-only shake still swings back and forth.
        float a = Random::Range(0.f, 360.f), b = Random::Range(0.f, 360.f);
        m_Keys.assign(1, Vec3{});
        for (int i = 0; i < m_Count; ++i) {
            if (i > 0) {
                a += 180 + Random::Range(-m_Randomness, m_Randomness);
                b += 180 + Random::Range(-m_Randomness, m_Randomness);
            }
            const float fade = m_FadeOut ? float(m_Count - i) / float(m_Count) : 1.f;
            m_Keys.push_back(Vec3{std::cos(a * kDeg2Rad) * m_Strength.x,
                                  std::sin(a * kDeg2Rad) * m_Strength.y,
                                  std::cos(b * kDeg2Rad) * m_Strength.z} *
                             fade);
        }
        m_Keys.push_back(Vec3{});
    }
    Vec3 At(float e) const override {
        if (e >= 1 || e <= 0 || m_Keys.size() < 2) return m_Start;
        const float x = e * float(m_Keys.size() - 1);
        const size_t i = std::min(size_t(x), m_Keys.size() - 2);
        return m_Start + Lerp(m_Keys[i], m_Keys[i + 1], x - float(i));
    }

private:
    Vec3 m_Strength;
    int m_Count;
    float m_Randomness;
    bool m_FadeOut;
    std::vector<Vec3> m_Keys;  // offsets: rest, each shake, rest
};

class PunchTweener final : public CurveTweener {
public:
    PunchTweener(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 punch, float seconds, int vibrato,
                 float elasticity)
        : CurveTweener(std::move(g), std::move(s)),
          m_Punch(punch),
          m_HalfWaves(std::max(1, int(std::lround(float(std::max(vibrato, 1)) * seconds)))),
          m_Elasticity(Clamp01(elasticity)) {}

protected:
    Vec3 At(float e) const override {
        if (e >= 1 || e <= 0) return m_Start;
        float w = std::sin(kPi * float(m_HalfWaves) * e);
        if (w < 0) w *= m_Elasticity;
        return m_Start + m_Punch * (w * (1 - e));
    }

private:
    Vec3 m_Punch;
    int m_HalfWaves;
    float m_Elasticity;
};

Ease g_DefaultEase = Ease::OutQuad;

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
    return Launch(std::make_shared<ValueTweener<T>>(std::move(g), std::move(s), end), seconds);
}

template <class T>
Tween MakeFrom(std::function<T()> g, std::function<void(T)> s, T from, float seconds) {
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
    ++core->version;
    core->GotoTime(0, false);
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
    return m_Core && m_Core->complete;
}
template <class Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const {
    if (!m_Core) return 0;
    double past = std::max(0.0, m_Core->elapsed - m_Core->delay);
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
    auto core = std::make_shared<ValueTweener<Vec3>>(std::move(g), std::move(s), end);
    core->shortestAngles = mode == RotateMode::Fast;
    return Launch(std::move(core), d);
}
Tween Jump(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float power, int jumps, float d) {
    if (!CheckPair(g && s, "Jump")) return {};
    return Launch(std::make_shared<JumpTweener>(std::move(g), std::move(s), end, power, jumps), d);
}
Tween Path(std::function<Vec3()> g, std::function<void(Vec3)> s, std::vector<BezierSegment> path, float d) {
    if (!CheckPair(g && s, "Path")) return {};
    return Launch(std::make_shared<PathTweener>(std::move(g), std::move(s), std::move(path)), d);
}
Tween Shake(std::function<Vec3()> g, std::function<void(Vec3)> s, float d, Vec3 strength, int vibrato,
            float randomness, bool fadeOut) {
    if (!CheckPair(g && s, "Shake")) return {};
    return Launch(
        std::make_shared<ShakeTweener>(std::move(g), std::move(s), d, strength, vibrato, randomness, fadeOut),
        d);
}
Tween Punch(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 punch, float d, int vibrato,
            float elasticity) {
    if (!CheckPair(g && s, "Punch")) return {};
    return Launch(std::make_shared<PunchTweener>(std::move(g), std::move(s), punch, d, vibrato, elasticity),
                  d);
}
Tween DelayedCall(float seconds, std::function<void()> cb) {
    auto core = std::make_shared<TweenCore>();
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
