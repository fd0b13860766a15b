/*
 * Checks how a keyframe curve is built, ordered and evaluated. Most tests build a curve from keys
 * or from a factory function and pass it, with a table of times and expected values, to one helper
 * that compares within 1e-5. The tables mix times on keys, between them and outside them, so they
 * pin both the cubic segments and the holding of the end values.
 */
#include "platform/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

struct Sample {
    float t;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& s : samples)
        EXPECT_NEAR(curve.Evaluate(s.t), s.value, 1e-5f) << "at t = " << s.t;
}

TEST(AnimationCurve, WithoutKeysEvaluatesToZeroAndWithOneKeyToItsValue) {
    ExpectSamples(AnimationCurve{}, {{-1, 0}, {0, 0}, {3, 0}});
    // The slopes of 5 have no segment to act on, so they must not tilt the held value.
    ExpectSamples(AnimationCurve({Keyframe{2, 7, 5, 5}}), {{-1, 7}, {2, 7}, {30, 7}});
}

TEST(AnimationCurve, LinearIsAStraightLineHeldAtItsEnds) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 1, 1), {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}});
    // The slope is (0 - 10) / (4 - 2) = -5, so t = 3 gives 10 - 5 = 5.
    ExpectSamples(AnimationCurve::Linear(2, 10, 4, 0), {{3, 5}, {3.5f, 2.5f}});
    // Given end first, it is still the same line.
    ExpectSamples(AnimationCurve::Linear(1, 10, 0, 0), {{0.25f, 2.5f}, {-1, 0}, {2, 10}});
    // Two ends at one time leave no length to divide by for a slope, so a single flat key with the
    // first value remains.
    EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 9).keys, (std::vector<Keyframe>{{1, 4, 0, 0}}));
}

TEST(AnimationCurve, EaseInOutFollowsTheSmoothstepShape) {
    // Smoothstep is 3s² - 2s³; at s = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1),
                  {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    ExpectSamples(AnimationCurve::EaseInOut(0, 10, 2, 20), {{1, 15}, {-5, 10}, {5, 20}});
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 4, 1, 9).keys.size(), 1u);
}

TEST(AnimationCurve, ConstantHoldsOneValueEverywhere) {
    ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-1, 3}, {0.4f, 3}, {2, 3}});
}

TEST(AnimationCurve, SegmentsAreCubicHermiteWithSlopesScaledByTheSegmentLength) {
    // t = 0.5 on a segment of length 2 is s = 0.25, so the value is 10 * 0.15625.
    ExpectSamples(AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{2, 10, 0, 0}}), {{0.5f, 1.5625f}});
    // Slopes matching the chord give a straight line.
    ExpectSamples(AnimationCurve({Keyframe{0, 0, 5, 5}, Keyframe{2, 10, 5, 5}}),
                  {{0.5f, 2.5f}, {1.5f, 7.5f}});
    // An outgoing slope of 4 on (0,0)-(1,0): h10 = s³ - 2s² + s at s = 0.5 is 0.125.
    ExpectSamples(AnimationCurve({Keyframe{0, 0, 0, 4}, Keyframe{1, 0, 0, 0}}), {{0.5f, 0.5f}});
}

TEST(AnimationCurve, PassesThroughEveryKeyAndPicksTheRightSegment) {
    const AnimationCurve curve({Keyframe{0, 1}, Keyframe{1, 5}, Keyframe{3, -2}, Keyframe{4, 0}});
    // The slopes are left out and act as flat, so halfway through a segment the value is the mean
    // of its keys: (5 - 2) / 2 = 1.5 at t = 2.
    ExpectSamples(curve, {{0, 1}, {1, 5}, {3, -2}, {4, 0}, {2, 1.5f}, {3.5f, -1}});
}

TEST(AnimationCurve, AnInfiniteTangentMakesTheSegmentStepped) {
    const float inf = std::numeric_limits<float>::infinity();
    // Only the first segment is stepped: it holds 1 until the key at 1 takes over, and the next
    // one is cubic again, with (5 + 9) / 2 = 7 at its middle.
    const AnimationCurve outStep({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 9, 0, 0}});
    ExpectSamples(outStep, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}, {1.5f, 7}});
    const AnimationCurve inStep({Keyframe{0, 1, 0, 0}, Keyframe{1, 5, -inf, 0}});
    ExpectSamples(inStep, {{0.5f, 1}, {1, 5}});
}

TEST(AnimationCurve, ConstructionSortsTheKeysByTime) {
    const AnimationCurve curve({Keyframe{2, 10}, Keyframe{0, 0}, Keyframe{1, 4}});
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[1].time, 1);
    EXPECT_EQ(curve.keys[2].time, 2);
}

} // namespace
} // namespace engine
