#pragma once
// Easing curves: each maps linear progress t in [0, 1] to eased progress (0 at 0, 1 at 1; Back and
// Elastic overshoot in between).
#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
// Eased progress for t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);
// The ease without its overshoot: Back, Elastic and Bounce give the Cubic of the same side, any
// other ease itself. Tweens run this way while MotionPreference asks for reduced motion, so a pop
// or a bounce arrives at the same place at the same time without springing past it.
Ease WithoutOvershoot(Ease ease);
// The ease's name ("OutQuad"); "Unknown" for values outside the enumeration.
const char* Name(Ease ease);
}  // namespace Easing

}  // namespace engine
