/*
 * Checks the scalar math helpers: constants, clamping, interpolation, wrapping, rounding,
 * approximate comparison and damped smoothing. Simple functions share one table of deferred calls
 * with expected results. The smoothing tests instead feed each result and the velocity, which the
 * function updates through its argument, into the next call, as a frame loop would. They use time
 * steps of 0.02 s, apart from the paused frame with a step of zero.
 */
#include "platform/core/Mathf.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

TEST(Mathf, ConstantsHaveTheEngineValues) {
    EXPECT_EQ(Mathf::Deg2Rad, 0.0174532924f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    // The smallest subnormal float: above zero, yet below FLT_MIN, which is the smallest normal
    // one.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_LT(Mathf::Epsilon, FLT_MIN);
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0);
}

// The call is stored as a function so that it runs inside the loop, where its label is printed if
// the result is wrong.
struct ScalarCase {
    std::string what;
    std::function<float()> compute;
    float expected;
};

TEST(Mathf, ScalarHelpersGiveTheirDocumentedResults) {
    // Some values worked out: Repeat wraps -1 up to -1 + 5 = 4, where a plain remainder would stay
    // negative. PingPong has a period of twice the length, so 7 is 2 past the turn at 5 and gives
    // 3, and 11 starts over at 1. DeltaAngle from 350 to 10 is -340 + 360 = 20, and LerpAngle adds
    // half of that to 350, giving 360, not 0.
    const std::vector<ScalarCase> cases = {
        {"Clamp01 above", [] { return Mathf::Clamp01(1.2f); }, 1.0f},
        {"Clamp01 below", [] { return Mathf::Clamp01(-0.5f); }, 0.0f},
        {"Clamp inside", [] { return Mathf::Clamp(3.0f, 1.0f, 5.0f); }, 3.0f},
        {"Clamp with min > max keeps min", [] { return Mathf::Clamp(3.0f, 5.0f, 1.0f); }, 5.0f},
        {"Lerp clamps t", [] { return Mathf::Lerp(0.0f, 10.0f, 1.5f); }, 10.0f},
        {"LerpUnclamped extrapolates", [] { return Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f); }, 15.0f},
        {"InverseLerp middle", [] { return Mathf::InverseLerp(10, 20, 15); }, 0.5f},
        {"InverseLerp reversed", [] { return Mathf::InverseLerp(20, 10, 15); }, 0.5f},
        {"InverseLerp beyond", [] { return Mathf::InverseLerp(10, 20, 25); }, 1.0f},
        {"InverseLerp equal ends", [] { return Mathf::InverseLerp(5, 5, 7); }, 0.0f},
        {"Repeat past length", [] { return Mathf::Repeat(7, 5); }, 2.0f},
        {"Repeat negative", [] { return Mathf::Repeat(-1, 5); }, 4.0f},
        {"Repeat at length", [] { return Mathf::Repeat(5, 5); }, 0.0f},
        {"PingPong rising", [] { return Mathf::PingPong(2, 5); }, 2.0f},
        {"PingPong falling", [] { return Mathf::PingPong(7, 5); }, 3.0f},
        {"PingPong second rise", [] { return Mathf::PingPong(11, 5); }, 1.0f},
        {"PingPong negative", [] { return Mathf::PingPong(-1, 5); }, 1.0f},
        {"SmoothStep quarter", [] { return Mathf::SmoothStep(0, 1, 0.25f); }, 0.15625f},
        {"SmoothStep clamps t", [] { return Mathf::SmoothStep(2, 4, 3.0f); }, 4.0f},
        {"MoveTowards partial", [] { return Mathf::MoveTowards(0, 10, 3); }, 3.0f},
        {"MoveTowards downwards", [] { return Mathf::MoveTowards(10, 0, 3); }, 7.0f},
        {"MoveTowards arrives", [] { return Mathf::MoveTowards(0, 2, 3); }, 2.0f},
        {"MoveTowards negative step moves away", [] { return Mathf::MoveTowards(0, 10, -3); }, -3.0f},
        {"DeltaAngle across zero", [] { return Mathf::DeltaAngle(350, 10); }, 20.0f},
        {"DeltaAngle backwards", [] { return Mathf::DeltaAngle(10, 350); }, -20.0f},
        {"DeltaAngle of a half turn", [] { return Mathf::DeltaAngle(0, 180); }, 180.0f},
        {"LerpAngle is not wrapped", [] { return Mathf::LerpAngle(350, 10, 0.5f); }, 360.0f},
        {"LerpAngle clamps t", [] { return Mathf::LerpAngle(0, 90, 2.0f); }, 90.0f},
        {"Sign of zero", [] { return Mathf::Sign(0.0f); }, 1.0f},
        {"Sign of negative", [] { return Mathf::Sign(-0.1f); }, -1.0f},
    };
    for (const ScalarCase& c : cases)
        EXPECT_FLOAT_EQ(c.compute(), c.expected) << c.what;
}

TEST(Mathf, ClampKeepsIntegersIntegralAndMixedArgumentsInFloat) {
    // Three ints must give an int back; with a float among them the result has to keep its
    // fraction, so 0.5 between 0 and 1 must not become 0.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(7, 0, 5)), int>);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
}

TEST(Mathf, RepeatOfZeroLengthIsNaNAndClamp01PassesNaNThrough) {
    EXPECT_TRUE(std::isnan(Mathf::Repeat(3, 0)));
    // Comparisons with NaN are false, so neither limit catches it and it comes out as it went in.
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(std::nanf(""))));
}

TEST(Mathf, RoundingToIntGoesToEvenOnTies) {
    // Ties go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; adding 0.5 and
    // cutting off would give 3 for the first.
    const std::vector<std::pair<float, int>> rounds = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4},
                                                       {2.4f, 2}, {2.6f, 3}, {0.5f, 0},   {-0.5f, 0}};
    for (const auto& [in, out] : rounds)
        EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(1.5f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(Mathf, ApproximatelyIsRelativeAwayFromZeroAndTightNearIt) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A gap of 0.5 passes at a million, though a gap of 0.00001 fails at 1: the tolerance grows
    // with the values.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// Steps of 0.02 s from 0 towards 10 with a smoothing time of 0.3 s and no speed limit.
TEST(MathfSmoothDamp, FollowsTheCriticallyDampedSpringStepByStep) {
    struct Step {
        int step;
        float value;
        float velocity;
    };
    // Each row gives the state after that many steps in total, not after that many more.
    const std::vector<Step> table = {{1, 0.0795709f, 7.780729f},
                                     {2, 0.2947231f, 13.621441f},
                                     {3, 0.6104145f, 17.884925f},
                                     {10, 3.838241f, 23.473369f}};
    float current = 0.0f;
    float velocity = 0.0f;
    int done = 0;
    for (const Step& s : table) {
        // The counter is not reset between rows, so the row for step 10 runs seven further steps
        // from the state of step 3.
        for (; done < s.step; ++done)
            current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // The steps run in float; the table's last digits differ by float rounding only.
        EXPECT_NEAR(current, s.value, 1e-5f) << "step " << s.step;
        EXPECT_NEAR(velocity, s.velocity, 1e-4f) << "step " << s.step;
    }
}

TEST(MathfSmoothDamp, FirstReachesNinetyFivePercentOnStepThirtySix) {
    float current = 0.0f;
    float velocity = 0.0f;
    int step = 0;
    // The cap of 100 ends the loop if the value never gets there; the test then fails instead of
    // hanging.
    while (current < 9.5f && step < 100) {
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ++step;
    }
    EXPECT_EQ(step, 36);
}

TEST(MathfSmoothDamp, SpeedLimitCapsTheChangeConsidered) {
    float velocity = 0.0f;
    // A limit of 5 over 0.3 s lets only 5 * 0.3 = 1.5 of the distance of 10 count. The result is
    // therefore 0.15 times the first step without a limit: 0.15 * 0.0795709 = 0.0119356, and the
    // velocity shrinks in the same way.
    const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 5.0f, 0.02f);
    EXPECT_NEAR(out, 0.0119356f, 1e-6f);
    EXPECT_NEAR(velocity, 1.167109f, 1e-5f);
}

TEST(MathfSmoothDamp, StopsExactlyOnTheTargetInsteadOfOvershooting) {
    // At speed 5 one step of 0.02 s covers about 0.1, far more than the 0.01 left. The velocity
    // must be cleared too, or the next call would carry the value past the target.
    float velocity = 5.0f;
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, OnTheTargetAPositiveVelocityCarriesPastAndANegativeOneSnaps) {
    // Undamped, the step would be 2 * 0.02 = 0.04; damping leaves 0.035. A start exactly on the
    // target is treated unevenly: a result above it is kept, one below it counts as overshoot and
    // is put back with zero velocity.
    float forwards = 2.0f;
    EXPECT_NEAR(Mathf::SmoothDamp(10.0f, 10.0f, forwards, 0.3f, Mathf::Infinity, 0.02f), 10.035f, 1e-4f);
    float backwards = -2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, backwards, 0.3f, Mathf::Infinity, 0.02f), 10.0f);
    EXPECT_EQ(backwards, 0.0f);
}

TEST(MathfSmoothDamp, APausedFrameKeepsTheValueAndAFiniteVelocity) {
    // With no time passing, a velocity computed as distance over time would be 0 / 0. One NaN
    // would spoil all later frames, since the velocity is fed back in.
    float moving = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 10.0f, moving, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(moving, 3.0f);
    float resting = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, resting, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(resting, 0.0f);
}

TEST(MathfSmoothDamp, ANonPositiveSmoothTimeSnapsAlmostAtOnce) {
    float velocity = 0.0f;
    // A smoothing time of zero must not end in a division by zero; one step lands within 0.001 of
    // the target.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.0f, Mathf::Infinity, 0.02f), 10.0f, 1e-3f);
}

TEST(MathfSmoothDamp, AngleVersionTurnsTheShortWayRound) {
    float velocity = 0.0f;
    float angle = 350.0f;
    // 200 steps are 4 s, over ten times the smoothing time, so the angle has settled.
    for (int i = 0; i < 200; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    // Upwards through 360 to 370, the same direction as 10.
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
}

} // namespace
} // namespace engine
