/*
 * Checks the easing curves in two ways: sample points against figures worked out beforehand, and
 * the rules that hold for the whole range of curves, such as where they begin and end.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Easing::Evaluate;

namespace {

// The in-out curves are sampled in one half or both, because the halves use different formulas.
// InOutQuad gives 2 x 0.25 x 0.25 = 0.125 at 0.25 and mirrors it to 0.875 at 0.75.
TEST(Ease, MatchesKnownValues) {
    struct Case {
        Ease ease;
        float t, want;
    };
    // Back and Elastic may leave the range 0 to 1, so values such as -0.0877 and 1.0877 are
    // intended. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-5f) << engine::Easing::Name(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Relies on the enum's values running without gaps from Linear to InOutBounce; a curve added
    // after the last one would not be covered.
    for (int i = int(Ease::Linear); i <= int(Ease::InOutBounce); ++i) {
        auto e = Ease(i);
        // Tight enough to catch an exponential curve without a special case at 0: two to the power
        // of -10 is about 0.001, not 0.
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f) << engine::Easing::Name(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f) << engine::Easing::Name(e);
        // Compared exactly, because an input outside 0 to 1 must act as the nearest end.
        EXPECT_EQ(Evaluate(e, -2), Evaluate(e, 0)) << engine::Easing::Name(e);
        EXPECT_EQ(Evaluate(e, 3), Evaluate(e, 1)) << engine::Easing::Name(e);
        EXPECT_STRNE(engine::Easing::Name(e), "Unknown");
    }
}

}  // namespace
