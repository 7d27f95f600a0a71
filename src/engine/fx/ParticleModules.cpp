/*
 * Evaluates the particle settings: random draws between two bounds, and curves and gradients that
 * share the key search in Sample.
 */
#include "engine/fx/ParticleModules.h"

#include "engine/core/Random.h"

namespace engine {

float MinMaxFloat::Evaluate() const {
    return IsConstant() ? min : Random::Range(min, max);
}

Color MinMaxColor::Evaluate() const {
    // One random number blends all channels, so the result lies on the line between the two
    // colours.
    return min == max ? min : Lerp(min, max, Random::Value());
}

namespace {
// Linear interpolation over keys sorted by time; `get` reads a key's time and value.
template <class Keys, class Value, class Get>
Value Sample(const Keys& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    auto [t0, v0] = get(keys.front());
    if (t <= t0) return v0;
    for (size_t i = 1; i < keys.size(); ++i) {
        auto [t1, v1] = get(keys[i]);
        if (t <= t1) {
            float span = t1 - t0;
            // Keys (0, 0) and (1, 10) give 2.5 at t = 0.25. Where two keys share a time, the
            // earlier one counts at that exact time and the later one just after it.
            return span > 0 ? Lerp(v0, v1, (t - t0) / span) : v1;
        }
        t0 = t1;
        v0 = v1;
    }
    return v0;
}
}  // namespace

float AnimationCurve::Evaluate(float t) const {
    return Sample(keys, t, 1.f, [](const Key& k) { return std::pair{k.time, k.value}; });
}

Color Gradient::Evaluate(float t) const {
    Color rgb = Sample(colorKeys, t, Color::White(), [](const ColorKey& k) {
        return std::pair{k.time, k.color};
    });
    float a = Sample(alphaKeys, t, 1.f, [](const AlphaKey& k) { return std::pair{k.time, k.alpha}; });
    return rgb.WithAlpha(a);
}

}  // namespace engine
