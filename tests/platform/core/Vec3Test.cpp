/*
 * Checks the vector maths of Vec3 with inputs whose results can be worked out by hand, many of
 * them built on the 3-4-5 triangle. The cases lean towards inputs that have no direction or no
 * unique answer: zero vectors, a step from a point to itself, and parallel or opposite directions.
 * The SmoothDamp tests use the scalar Mathf::SmoothDamp as their reference. There the velocity is
 * passed by reference and updated, so the same variable has to go into each following step.
 */
#include "platform/core/Vec3.h"

#include "platform/core/Mathf.h"

#include "tests/support/MathAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

TEST(Vec3, NormalisingCutsVeryShortVectorsToZero) {
    EXPECT_TRUE(Near(Vec3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(Vec3(0, 0, 1e-6f).Normalized().Equals(Vec3::Zero()));
}

TEST(Vec3, ClampMagnitudeShortensOnlyLongVectorsAndKeepsTheirDirection) {
    // The length is 5, so a limit of 2.5 halves each component.
    EXPECT_TRUE(Near(Vec3::ClampMagnitude({3, 0, 4}, 2.5f), {1.5f, 0, 2.0f}));
    EXPECT_TRUE(Vec3::ClampMagnitude({3, 0, 4}, 6.0f).Equals({3, 0, 4}));
    // An infinite limit means no limit, and must not get into the scaling of the components.
    EXPECT_TRUE(Vec3::ClampMagnitude({3, 0, 4}, Mathf::Infinity).Equals({3, 0, 4}));
}

TEST(Vec3, MoveTowardsStepsAlongTheLineAndStopsOnTheTarget) {
    struct Case {
        Vec3 current, target;
        float maxDistance;
        Vec3 expected;
    };
    // The target (0, 3, 4) is 5 away, so a step of 5 lands on it and 50 must not pass it. When
    // both points are the same there is no direction to divide out.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},   // a partial step
        {{0, 0, 0}, {0, 3, 4}, 5, {0, 3, 4}},    // exactly the distance
        {{0, 0, 0}, {0, 3, 4}, 50, {0, 3, 4}},   // more than enough
        {{1, 1, 1}, {1, 1, 1}, 2, {1, 1, 1}},    // already there
        {{0, 0, 0}, {10, 0, 0}, -2, {-2, 0, 0}}, // a negative step moves away
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Vec3::MoveTowards(c.current, c.target, c.maxDistance), c.expected));
}

TEST(Vec3, ProjectOnPlaneRemovesTheNormalPartForAnyNormalLength) {
    // The dot product is 20 and the normal's squared length 16, so 20 / 16 * 4 = 5 is taken off y.
    // Without the division by 16 the result would be right for unit normals only.
    EXPECT_TRUE(Near(Vec3::ProjectOnPlane({3, 5, -2}, {0, 4, 0}), {3, 0, -2}));
    EXPECT_TRUE(Near(Vec3::ProjectOnPlane({1, 1, 0}, {1, 1, 0}), {0, 0, 0}));
    // A zero normal describes no plane, and the vector comes back unchanged instead of being
    // divided by zero.
    EXPECT_TRUE(Vec3::ProjectOnPlane({3, 5, -2}, Vec3::Zero()).Equals({3, 5, -2}));
}

TEST(Vec3, AngleIsUnsignedDegreesAndZeroWithoutADirection) {
    struct Case {
        Vec3 from, to;
        float degrees;
    };
    // For the 135 row the dot product is -3 and the lengths are 3 and 1.414, so the cosine is
    // -0.707.
    const std::vector<Case> cases = {
        {Vec3::Right(), Vec3::Up(), 90}, {Vec3::Right(), Vec3::Left(), 180}, {{2, 0, 0}, {5, 0, 0}, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},      {{0, 0, 3}, {0, -1, -1}, 135},      {Vec3::Zero(), Vec3::Up(), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vec3::Angle(c.from, c.to), c.degrees, 1e-3f);
}

TEST(Vec3, SlerpTurnsTheDirectionAndLerpsTheLength) {
    // Halfway the length is (1 + 2) / 2 = 1.5 and the direction 45 degrees, so both components are
    // 1.5 * 0.70711 = 1.06066.
    EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), {1.06066f, 0, 1.06066f}));
    EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 0, 2}, 0.0f), {1, 0, 0}));
    EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 0, 2}, 1.0f), {0, 0, 2}));
    // A third of a right angle: 30°.
    EXPECT_TRUE(Near(Vec3::Slerp({0, 0, 1}, {1, 0, 0}, 1.0f / 3.0f), {0.5f, 0, 0.8660254f}));
}

TEST(Vec3, SlerpClampsTButSlerpUnclampedCarriesOnAroundTheArc) {
    EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 1, 0}, 2.0f), {0, 1, 0}));
    EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {0, 1, 0}, -1.0f), {1, 0, 0}));
    EXPECT_TRUE(Near(Vec3::SlerpUnclamped({1, 0, 0}, {0, 1, 0}, 2.0f), {-1, 0, 0}));
}

TEST(Vec3, SlerpBetweenParallelOrOppositeDirectionsStaysWellDefined) {
    EXPECT_TRUE(Near(Vec3::Slerp({1, 0, 0}, {3, 0, 0}, 0.5f), {2, 0, 0}));
    // Opposite directions have no single arc between them. The test accepts any turn through a
    // right angle and fixes just the length, (1 + 3) / 2 = 2, and the zero dot product.
    const Vec3 half = Vec3::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(half, {1, 0, 0}), 0.0f, 1e-5f);
    // A zero vector has no direction to turn from, so the result lies along the other one with
    // length 0.25 * 4 = 1.
    EXPECT_TRUE(Near(Vec3::Slerp(Vec3::Zero(), {0, 4, 0}, 0.25f), {0, 1, 0}));
}

TEST(Vec3SmoothDamp, MatchesTheScalarVersionAlongOneAxis) {
    Vec3 current;
    Vec3 velocity;
    float scalar = 0.0f;
    float scalarVelocity = 0.0f;
    for (int i = 0; i < 10; ++i) {
        current = Vec3::SmoothDamp(current, {10, 0, 0}, velocity, 0.3f, Mathf::Infinity, 0.02f);
        scalar = Mathf::SmoothDamp(scalar, 10.0f, scalarVelocity, 0.3f, Mathf::Infinity, 0.02f);
    }
    EXPECT_TRUE(Near(current, {scalar, 0, 0}));
    EXPECT_TRUE(Near(velocity, {scalarVelocity, 0, 0}, 1e-4f));
}

TEST(Vec3SmoothDamp, SpeedLimitCapsTheLengthOfTheChangeNotEachComponent) {
    Vec3 velocity;
    const Vec3 target = Vec3(10, 0, 10);
    const Vec3 out = Vec3::SmoothDamp(Vec3::Zero(), target, velocity, 0.3f, 5.0f, 0.02f);
    float scalarVelocity = 0.0f;
    // The limit allows a change of 5 * 0.3 = 1.5, less than either distance (10 here, 14.14 on the
    // diagonal), so both steps are capped alike and can be compared.
    const float along = Mathf::SmoothDamp(0.0f, 10.0f, scalarVelocity, 0.3f, 5.0f, 0.02f);
    // The same distance as the capped one-axis step, along the diagonal.
    EXPECT_TRUE(Near(out, target.Normalized() * along, 1e-6f));
}

TEST(Vec3SmoothDamp, StopsExactlyOnTheTargetInsteadOfOvershooting) {
    // Undamped, a speed of 5 covers 0.1 in this step, ten times the 0.01 that is left.
    Vec3 velocity(5, 0, 0);
    const Vec3 out = Vec3::SmoothDamp({9.99f, 0, 0}, {10, 0, 0}, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_TRUE(out.Equals({10, 0, 0}));
    EXPECT_TRUE(velocity.Equals(Vec3::Zero()));
}

TEST(Vec3SmoothDamp, OnTheTargetAVelocityCarriesItOffInEitherDirection) {
    for (const float speed : {2.0f, -2.0f}) {
        Vec3 velocity(speed, 0, 0);
        const Vec3 out = Vec3::SmoothDamp({10, 0, 0}, {10, 0, 0}, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // With no distance left, the velocity alone moves the point: 0.02 seconds times a damping
        // factor of about 0.87533 gives 0.0175066 per unit of speed, so a speed of 2 ends near
        // 10.035.
        EXPECT_NEAR(out.x, 10.0f + speed * 0.0175066f, 1e-4f) << speed;
    }
}

} // namespace
} // namespace engine
