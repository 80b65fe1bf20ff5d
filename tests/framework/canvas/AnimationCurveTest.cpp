/*
 * Checks that animation curves interpolate between keys and survive the trip through JSON. Curves
 * are evaluated at times inside and outside their keys, then read from, written to and rejected as
 * template data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/canvas/AnimationCurve.h"
#include "platform/scene/JsonCodec.h"

namespace precinct::framework {
namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEndValuesOutside) {
    const AnimationCurve ease = AnimationCurve::EaseInOut();
    const AnimationCurve linear({{0, 0, 1, 1}, {2, 2, 1, 1}});
    // Given out of order: keys are sorted by time.
    const AnimationCurve steps({{1, 5, 0, 0}, {0, 1, 0, 0}});
    struct Case {
        const AnimationCurve* Curve;
        float Time;
        float Expected;
    };
    // EaseInOut follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The flat keys of
    // steps meet halfway between 1 and 5, at 3. Not-a-number fails all comparisons, so it needs a
    // defined answer.
    const Case cases[] = {
        {&ease, 0, 0},
        {&ease, 0.25f, 0.15625f},
        {&ease, 0.5f, 0.5f},
        {&ease, 0.75f, 0.84375f},
        {&ease, 1, 1},
        {&ease, -3, 0},
        {&ease, 7, 1},
        {&linear, 0.5f, 0.5f},
        {&linear, 1.5f, 1.5f},
        {&steps, 0, 1},
        {&steps, 0.5f, 3},
        {&steps, 2, 5},
        {&ease, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.Curve->Evaluate(c.Time), c.Expected, 1e-5f) << "t = " << c.Time;
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve::Constant(2).Evaluate(100), 2);
}

TEST(AnimationCurveTest, ReadsKeysFromTemplatesAndRejectsMalformedOnes) {
    using Codec = platform::JsonCodec<AnimationCurve>;
    // A key is time and value, with slopes of zero, or all four numbers; three are refused, as one
    // slope alone would be ambiguous.
    auto curve = Codec::Read(platform::Json::parse("[[0, 0], [1, 2, 0.5, 0.5]]"));
    EXPECT_EQ(curve.Keys(), (std::vector<Keyframe>{{0, 0, 0, 0}, {1, 2, 0.5f, 0.5f}}));
    EXPECT_EQ(Codec::Read(Codec::Write(curve)), curve);
    for (const char* bad : {"{}", "[[0]]", "[[0, 1, 2]]", "[[0, \"a\"]]", "[[0, 1, 2, 3, 4]]"})
        EXPECT_THROW(Codec::Read(platform::Json::parse(bad)), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace precinct::framework
