/*
 * Checks the three easing curves at points worked out by hand, both through Evaluate, which picks
 * a curve from an Ease value, and by direct calls, then checks that Evaluate keeps to 0 and 1
 * outside the range and never falls as t grows.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/easing.hpp"

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float value;
};

TEST(EasingTest, KnownValues) {
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // and at 0.75 it mirrors that: 1 - 0.125 = 0.875.
    const EaseCase cases[] = {
        {Ease::Linear, 0.0f, 0.0f},       {Ease::Linear, 0.3f, 0.3f},
        {Ease::Linear, 1.0f, 1.0f},       {Ease::OutQuad, 0.0f, 0.0f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 1.0f, 1.0f},
        {Ease::OutQuad, 0.25f, 0.4375f},  {Ease::InOutQuad, 0.0f, 0.0f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutQuad, 1.0f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_FLOAT_EQ(Evaluate(c.ease, c.t), c.value)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_FLOAT_EQ(EaseOutQuad(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseInOutQuad(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Linear(0.5f), 0.5f);
}

TEST(EasingTest, EvaluateClampsAndRisesMonotonically) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        // NaN compares false with every number, so the clamp must send it to 0 on purpose.
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::infinity()), 1.0f);
        float prev = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float v = Evaluate(e, i / 100.0f);
            EXPECT_GE(v, prev);
            prev = v;
        }
        EXPECT_FLOAT_EQ(prev, 1.0f);
    }
}

}  // namespace
}  // namespace engine
