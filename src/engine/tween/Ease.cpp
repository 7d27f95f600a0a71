/*
 * Computes easing curves in closed form, without state. Evaluate clamps its input and then picks a
 * formula; the power and bounce families share the helpers below, the others are written out in
 * place. Out curves are In curves turned about the centre, 1 - f(1 - t), and InOut curves join two
 * half-size pieces at 0.5. The order of the name table is tied to the order of the enumeration.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>

#include "engine/core/Math.h"

namespace engine {
namespace {

// Sets how far Back overshoots: OutBack peaks at about 1.1 near t = 0.58, and InBack dips to about
// -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Multiplies n times; n = 0 gives 1.
float Pow(float b, int n) {
    float r = 1;
    while (n-- > 0) r *= b;
    return r;
}

float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In of degree n, Out and InOut derived from it the usual way.
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
// The factor 2^(n-1) makes the first half reach 0.5 at t = 0.5, where the second half begins. For
// n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 0.9375.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

}  // namespace

Ease Easing::WithoutOvershoot(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::InElastic:
        case Ease::InBounce:
            return Ease::InCubic;
        case Ease::OutBack:
        case Ease::OutElastic:
        case Ease::OutBounce:
            return Ease::OutCubic;
        case Ease::InOutBack:
        case Ease::InOutElastic:
        case Ease::InOutBounce:
            return Ease::InOutCubic;
        // Values outside the enumeration also come back unchanged.
        default:
            return ease;
    }
}

float Easing::Evaluate(Ease ease, float t) {
    // The formulas rely on this range: the circular ones would take the root of a negative number
    // beyond it, and the exact tests against 0 and 1 catch every input at or past an end.
    t = Clamp01(t);
    // Scales the sine so that InElastic and OutElastic swing once per 0.3 of t; c5 gives
    // InOutElastic a swing per 0.225.
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The power alone would start at 2^-10, about 0.001, instead of 0; OutExpo has the
            // same gap at t = 1.
            return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            // Works on 2t and halves the result, so both branches meet at 0.5.
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
            float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic:
            // The formula leaves a residue of about -0.0005 at t = 0, so the ends are returned
            // exactly.
            if (t == 0 || t == 1) return t;
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25 this is (1 - OutBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by values outside the enumeration, which therefore run linearly.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by the enumerator's value, so a new ease needs its name at the same position here.
    static const char* const kNames[] = {
        "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    auto i = static_cast<int32_t>(ease);
    return i >= 0 && i < int32_t(std::size(kNames)) ? kNames[i] : "Unknown";
}

}  // namespace engine
