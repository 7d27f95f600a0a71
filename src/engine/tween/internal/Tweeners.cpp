/*
 * Turns eased progress into values and writes them through a setter, for plain start-to-end tweens
 * and for jump, path, shake and punch curves. The factory functions at the end wrap a getter and a
 * setter in a tweener and return it as a TweenCore. Startup reads the getter and works out what
 * the curve needs; Apply then computes a value from progress and loop number and hands it to the
 * setter. CurveTweener fixes that flow for the Vec3 curves, which supply the curve itself. Startup
 * has to run before Apply, since it fills the start point, length table and shake keys.
 */
#include "engine/tween/internal/Tweeners.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Random.h"

namespace engine::detail {
namespace {

// Has to stay above ValueTweener: the template finds it by ordinary lookup where it is defined,
// not through Color's own namespace. Sums are not clamped.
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
        // A second call would read back the start value just written below and take it for the
        // end.
        if (startupDone || m_From) return false;
        m_From = true;
        m_End = m_Get();
        // With the value at 10 and an argument of 3, a relative From tween runs from 13 to 10, an
        // absolute one from 3 to 10.
        m_Start = fromRelative ? m_End + m_Arg : m_Arg;
        // Written at once, so the start value already shows while the tween waits in its delay.
        m_Set(m_Start);
        return true;
    }
    // Rotations: per-axis shortest way round.
    bool shortestAngles = false;

protected:
    void Startup() override {
        // MakeFrom has set both ends; reading the getter now would return the start value as if it
        // were the original.
        if (m_From) return;
        m_Start = m_Get();
        m_End = relative ? m_Start + m_Arg : m_Arg;
        if constexpr (std::is_same_v<T, Vec3>) {
            // A relative turn keeps its full size, so adding 720 degrees really makes two turns.
            if (shortestAngles && !relative) {
                // From 350 to 10 the difference is -340, which becomes 20, so the end is 370 and
                // the axis turns 20 degrees forward. The result may lie outside 0 to 360.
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
        // Incremental loops count on Lerp extrapolating past 1: from 0 to 10, loop 2 at e = 0.5
        // gives 2.5 and so 25.
        m_Set(Lerp(m_Start, m_End, e + float(loop)));
    }

private:
    std::function<T()> m_Get;
    std::function<void(T)> m_Set;
    // The end value, the offset when relative, or the start side of a From tween.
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
        // Comes after the read because Prepare overrides build on m_Start.
        Prepare();
    }
    // Shake and punch keep the zero Span, so their later loops stay around the same start.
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
        // Fraction of the current hop. With 2 jumps, e = 0.25 gives f = 0.5 and full height, e =
        // 0.5 gives f = 0 and a landing. The clamp above stops an overshooting ease from starting
        // another hop.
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
        // Shifts the stored path in place, so a second Prepare would add the start twice.
        if (relative)
            for (auto& seg : m_Path) seg.control1 += m_Start, seg.control2 += m_Start, seg.end += m_Start;
        // Holds one zero plus 16 running totals per segment, 33 entries for two segments. Lengths
        // are sums of straight chords, a close estimate of the true arc.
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
        // An ease that overshoots is held at the path's ends.
        if (e >= 1) return m_Path.back().end;
        if (e <= 0) return m_Start;
        const float total = m_Lengths.back();
        if (total <= 0) return m_Path.back().end;
        // Constant speed: find the sample interval that holds the distance, then interpolate in it.
        const float d = e * total;
        // Finds the first sample farther than d, so j - 1 and j bracket it. The clamp keeps j
        // valid when rounding brings d up to the total.
        size_t j = size_t(std::upper_bound(m_Lengths.begin(), m_Lengths.end(), d) - m_Lengths.begin());
        j = std::clamp<size_t>(j, 1, m_Lengths.size() - 1);
        const float a = m_Lengths[j - 1], b = m_Lengths[j];
        // Sample position in units of segments: j = 20 and halfway through the interval gives 19.5
        // / 16 = 1.21875, which is segment 1 at u = 0.21875. The b > a test avoids dividing by
        // zero where samples coincide.
        const float local = (float(j - 1) + (b > a ? (d - a) / (b - a) : 0)) / kSamples;
        size_t seg = std::min(size_t(local), m_Path.size() - 1);
        return Point(seg, local - float(seg));
    }
    Vec3 Span() const override { return m_Path.empty() ? Vec3{} : m_Path.back().end - m_Start; }

private:
    Vec3 Point(size_t seg, float u) const {
        // Each segment begins where the previous one ended, so the path has no gaps.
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
    // The swing count is vibrato times seconds, rounded and at least 2: vibrato 10 over 0.5
    // seconds gives 5. The duration field is not set here.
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
            // Five swings fade as 1, 0.8, 0.6, 0.4, 0.2.
            const float fade = m_FadeOut ? float(m_Count - i) / float(m_Count) : 1.f;
            m_Keys.push_back(Vec3{std::cos(a * kDeg2Rad) * m_Strength.x,
                                  std::sin(a * kDeg2Rad) * m_Strength.y,
                                  std::cos(b * kDeg2Rad) * m_Strength.z} *
                             fade);
        }
        // Closing rest key, so the last swing eases back to the start instead of snapping.
        m_Keys.push_back(Vec3{});
    }
    Vec3 At(float e) const override {
        if (e >= 1 || e <= 0 || m_Keys.size() < 2) return m_Start;
        // Five swings make 7 keys and 6 intervals, so e = 0.25 gives x = 1.5, halfway between keys
        // 1 and 2.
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
        // With 5 half waves, e = 0.1 is the first peak: sine 1 times the decay 0.9, so 90% of the
        // punch.
        float w = std::sin(kPi * float(m_HalfWaves) * e);
        // Negative half waves are the swings behind the start; elasticity 0 removes them, 1 keeps
        // them whole.
        if (w < 0) w *= m_Elasticity;
        return m_Start + m_Punch * (w * (1 - e));
    }

private:
    Vec3 m_Punch;
    int m_HalfWaves;
    float m_Elasticity;
};

}  // namespace

template <class T>
std::shared_ptr<TweenCore> MakeValueTweener(std::function<T()> get, std::function<void(T)> set, T end,
                                            bool shortestAngles) {
    auto core = std::make_shared<ValueTweener<T>>(std::move(get), std::move(set), end);
    // Set while the pointer still has its concrete type, as TweenCore has no such field.
    core->shortestAngles = shortestAngles;
    return core;
}
// The header only declares the template, so another value type needs its own instantiation here or
// it will not link.
template std::shared_ptr<TweenCore> MakeValueTweener(std::function<float()>, std::function<void(float)>,
                                                     float, bool);
template std::shared_ptr<TweenCore> MakeValueTweener(std::function<Vec2()>, std::function<void(Vec2)>, Vec2,
                                                     bool);
template std::shared_ptr<TweenCore> MakeValueTweener(std::function<Vec3()>, std::function<void(Vec3)>, Vec3,
                                                     bool);
template std::shared_ptr<TweenCore> MakeValueTweener(std::function<Color()>, std::function<void(Color)>,
                                                     Color, bool);

std::shared_ptr<TweenCore> MakeJumpTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                           float power, int jumps) {
    return std::make_shared<JumpTweener>(std::move(get), std::move(set), end, power, jumps);
}
std::shared_ptr<TweenCore> MakePathTweener(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                           std::vector<BezierSegment> path) {
    return std::make_shared<PathTweener>(std::move(get), std::move(set), std::move(path));
}
std::shared_ptr<TweenCore> MakeShakeTweener(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                            float seconds, Vec3 strength, int vibrato, float randomness,
                                            bool fadeOut) {
    return std::make_shared<ShakeTweener>(std::move(get), std::move(set), seconds, strength, vibrato,
                                          randomness, fadeOut);
}
std::shared_ptr<TweenCore> MakePunchTweener(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                            Vec3 punch, float seconds, int vibrato, float elasticity) {
    return std::make_shared<PunchTweener>(std::move(get), std::move(set), punch, seconds, vibrato,
                                          elasticity);
}

}  // namespace engine::detail
