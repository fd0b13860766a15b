/*
 * Checks quaternion rotations: building them from Euler angles, axes and directions, combining
 * them, interpolating between them and reading angles back. Expected values are either components
 * or the effect of a rotation on a vector, which also fixes the left-handed axis convention.
 * Because q and -q turn a vector the same way, two comparisons are used: a strict one by component
 * and one that accepts either sign.
 */
#include "platform/core/Quat.h"

#include "tests/support/MathAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Component-wise, so that q and -q stay different.
::testing::AssertionResult Near(Quat actual, Quat expected, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance && std::fabs(actual.w - expected.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

// q and -q are the same rotation.
::testing::AssertionResult SameRotation(Quat a, Quat b) {
    // The dot product of unit quaternions is the cosine of half the angle between them, and -1 for
    // q against -q, hence the absolute value. The threshold lets through differences of up to
    // about 0.16 degrees.
    if (std::fabs(Quat::Dot(a, b)) > 1.0f - 1e-6f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Quat::Angle(a, b) << " degrees apart";
}

// Sine and cosine of 45 degrees, the half angle stored by a quarter turn.
constexpr float kHalfRoot2 = 0.70710678f;

TEST(QuatEuler, TurnsAboutEachAxisTheLeftHandedWay) {
    struct Case {
        Vec3 euler, in, out;
    };
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right()}, // positive yaw turns forward to the right
        {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},  // positive pitch looks down
        {{0, 0, 90}, Vec3::Right(), Vec3::Up()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quat::Euler(c.euler) * c.in, c.out));
    EXPECT_TRUE(Near(Quat::Euler(0, 90, 0), {0, kHalfRoot2, 0, kHalfRoot2}));
    EXPECT_TRUE(Near(Quat::Euler(30, 45, 60), {0.39190f, 0.20056f, 0.36042f, 0.82236f}));
}

TEST(QuatEuler, AppliesRollThenPitchThenYawAboutTheWorldAxes) {
    // The rightmost factor acts on a vector first, so this product rolls by 60, then pitches by
    // 30, then yaws by 45.
    const Quat composed = Quat::Euler(0, 45, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 60);
    EXPECT_TRUE(Near(Quat::Euler(30, 45, 60), composed));
}

TEST(Quat, ProductAppliesTheRightOperandFirst) {
    // In the first product the yaw takes forward to right, and the pitch about the right axis
    // leaves it there. In the second the pitch takes forward to down, and the yaw about the
    // vertical leaves that unchanged.
    const Quat pitchedDown = Quat::Euler(90, 0, 0);
    // Turning about its own up (now world forward) versus about the world's up.
    EXPECT_TRUE(Near((pitchedDown * Quat::Euler(0, 90, 0)) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(Near((Quat::Euler(0, 90, 0) * pitchedDown) * Vec3::Forward(), Vec3::Down()));
}

TEST(Quat, AngleAxisMatchesEulerAndIgnoresTheAxisLength) {
    EXPECT_TRUE(Near(Quat::AngleAxis(90, {0, 3, 0}), Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(Near(Quat::AngleAxis(-30, Vec3::Right()), Quat::Euler(-30, 0, 0)));
    // A zero axis has no direction to turn about, so no turn is made and no NaN arises from
    // normalizing it.
    EXPECT_TRUE(Near(Quat::AngleAxis(45, Vec3::Zero()), Quat::Identity()));
}

TEST(QuatLookRotation, PointsForwardAlongTheGivenDirection) {
    struct Case {
        Vec3 forward;
        Quat expected;
    };
    // The directions need not have unit length. Straight back is a half turn about up, so w is 0.
    // Straight up and straight down leave the default up hint without a sideways part to build a
    // right axis from, and a zero direction gives the identity.
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, kHalfRoot2, 0, kHalfRoot2}},  {{0, 0, -1}, {0, 1, 0, 0}},
        {{1, 0, 1}, Quat::Euler(0, 45, 0)},           {{0, 0, 5}, Quat::Identity()},
        {{0, -1, 0}, {kHalfRoot2, 0, 0, kHalfRoot2}}, // parallel to up: the shortest turn from forward
        {{0, 2, 0}, Quat::Euler(-90, 0, 0)},          {Vec3::Zero(), Quat::Identity()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quat::LookRotation(c.forward), c.expected));
}

TEST(QuatLookRotation, KeepsTheUpHintInTheUpperHalfOfTheView) {
    // The hints are not perpendicular to the direction, nor all of unit length. The up axis that
    // results can therefore only lean towards the hint, which is why the checks ask for a positive
    // dot product and not for equality.
    const std::vector<std::pair<Vec3, Vec3>> cases = {{{1, 2, 3}, {0, 1, 0}},
                                                      {{-4, 0.5f, -1}, {0, 1, 0}},
                                                      {{0, 0, 1}, {1, 1, 0}},
                                                      {{2, -1, 0}, {0, 0, -1}}};
    for (const auto& [forward, up] : cases) {
        const Quat q = Quat::LookRotation(forward, up);
        EXPECT_TRUE(Near(q * Vec3::Forward(), forward.Normalized()));
        const Vec3 localUp = q * Vec3::Up();
        EXPECT_NEAR(Vec3::Dot(localUp, forward), 0.0f, 1e-5f);
        EXPECT_GT(Vec3::Dot(localUp, up), 0.0f);
        // The right axis is cross(up, forward), so it is perpendicular to the hint.
        EXPECT_NEAR(Vec3::Dot(q * Vec3::Right(), up), 0.0f, 1e-5f);
    }
}

TEST(Quat, FromToRotationTakesOneDirectionOntoTheOther) {
    // Opposite directions have a zero cross product and so give no axis, though a half turn about
    // any perpendicular one will do. That is why the loop checks where the vector lands and not
    // the components.
    const std::vector<std::pair<Vec3, Vec3>> cases = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {1, 1, 1}},
                                                      {{1, 2, 3}, {1, 2, 3}},  {{1, 0, 0}, {-5, 0, 0}},
                                                      {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {-1, -2, -3}}};
    for (const auto& [from, to] : cases)
        EXPECT_TRUE(Near(Quat::FromToRotation(from, to) * from.Normalized(), to.Normalized()));
    EXPECT_TRUE(Near(Quat::FromToRotation(Vec3::Forward(), Vec3::Down()), Quat::Euler(90, 0, 0)));
    EXPECT_TRUE(Near(Quat::FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity()));
}

TEST(Quat, NormalizeScalesToUnitLengthAndTurnsNothingIntoTheIdentity) {
    EXPECT_TRUE(Near(Quat::Normalize({0, 2, 0, 2}), {0, kHalfRoot2, 0, kHalfRoot2}));
    EXPECT_TRUE(Near(Quat::Normalize({0, 0, 0, 0}), Quat::Identity()));
}

TEST(Quat, AngleIsTheTurnBetweenTwoRotations) {
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(Quat::Euler(10, 0, 0), Quat::Euler(-20, 0, 0)), 30.0f, 1e-3f);
    // Compared exactly: equal rotations must give a clean 0, not the small angle that acos makes
    // of a dot product just under 1.
    EXPECT_EQ(Quat::Angle(Quat::Euler(0, 90, 0), Quat::Euler(0, 90, 0)), 0.0f);
    const Quat q = Quat::Euler(0, 90, 0);
    // -q is the same rotation, though it does not compare equal; acos of a float dot near 1 is
    // only good to a few hundredths of a degree.
    EXPECT_NEAR(Quat::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 0.1f);
}

TEST(QuatInterpolation, SlerpKeepsAConstantSpeedAndLerpDoesNot) {
    const Quat quarterTurn = Quat::Euler(0, 90, 0);
    struct Case {
        float t;
        Quat slerp, lerp;
    };
    // At t = 0.25 Slerp has turned 22.5 degrees, so y is sin 11.25° = 0.19509. Lerp mixes the
    // components to y = 0.17678 and w = 0.92678 and divides by their length 0.94349, giving y =
    // 0.18737, which lags behind. At the middle the two agree by symmetry.
    const std::vector<Case> cases = {
        {0.5f, {0, 0.38268f, 0, 0.92388f}, {0, 0.38268f, 0, 0.92388f}},
        {0.25f, {0, 0.19509f, 0, 0.98079f}, {0, 0.18737f, 0, 0.98229f}},
        {0.0f, Quat::Identity(), Quat::Identity()},
        {1.0f, quarterTurn, quarterTurn},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quat::Slerp(Quat::Identity(), quarterTurn, c.t), c.slerp)) << c.t;
        EXPECT_TRUE(Near(Quat::Lerp(Quat::Identity(), quarterTurn, c.t), c.lerp)) << c.t;
    }
}

TEST(QuatInterpolation, OnlyTheUnclampedVersionsGoBeyondTheEnds) {
    const Quat a = Quat::Identity();
    const Quat b = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(Near(Quat::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(Near(Quat::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(Quat::SlerpUnclamped(a, b, 2.0f) == Quat::Euler(0, 180, 0));
    EXPECT_TRUE(Quat::SlerpUnclamped(a, b, -1.0f) == Quat::Euler(0, -90, 0));
    // Lerp at t = 2 gives y = 1.41421 and w = 0.41421 before scaling, a turn of about 147 degrees:
    // beyond the end, but short of the 180 that Slerp reaches. Hence only a lower bound is
    // checked.
    EXPECT_GT(Quat::Angle(a, Quat::LerpUnclamped(a, b, 2.0f)), 90.0f);
}

TEST(QuatInterpolation, TakesTheShortWayRoundWhicheverSignTheTargetHas) {
    const Quat a = Quat::Euler(0, 10, 0);
    const Quat b = Quat::Euler(0, 70, 0);
    // The same rotation as b, but its dot product with a is negative. Unless one sign is flipped
    // first, the halfway point would lie on the long arc, at a yaw of 220 instead of 40.
    const Quat negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(Quat::Slerp(a, negatedB, 0.5f) == Quat::Euler(0, 40, 0));
    EXPECT_TRUE(Quat::Lerp(a, negatedB, 0.5f) == Quat::Euler(0, 40, 0));
}

TEST(Quat, RotateTowardsTurnsByAtMostTheGivenAngle) {
    const Quat from = Quat::Identity();
    const Quat to = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(Quat::RotateTowards(from, to, 30) == Quat::Euler(0, 30, 0));
    EXPECT_TRUE(Near(Quat::RotateTowards(from, to, 120), to));
    // A negative step turns away from the target, while a step larger than the remaining 90
    // degrees stops on it.
    EXPECT_TRUE(Quat::RotateTowards(from, to, -30) == Quat::Euler(0, -30, 0));
    // The angle left is zero here, so the share of the turn to make must not be found by dividing
    // by it.
    EXPECT_TRUE(Near(Quat::RotateTowards(to, to, 5), to));
}

TEST(QuatEulerAngles, ReadsBackEachAngleInZeroTo360) {
    EXPECT_TRUE(Near(Quat::Euler(-90, 0, 0).EulerAngles(), {270, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(Quat::Euler(30, 45, 60).EulerAngles(), {30, 45, 60}, 1e-3f));
    EXPECT_TRUE(Near(Quat::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f));
    EXPECT_TRUE(Near(Quat::Identity().EulerAngles(), {0, 0, 0}));
}

TEST(QuatEulerAngles, RebuildTheSameRotationEvenLookingStraightUpOrDown) {
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so many angle triples
    // describe one rotation. A pitch such as 123 can also be written with other angles. The triple
    // read back may thus differ from the one given, and only the rotation rebuilt from it is
    // compared.
    const std::vector<Vec3> angles = {{30, 45, 60},    {-80, 170, -100}, {90, 30, 0}, {90, 0, 40},
                                      {-90, 10, 20},   {89.99f, 10, 20}, {0, 180, 0}, {180, 0, 0},
                                      {123, -45, 270}, {0, 0, 0}};
    for (const Vec3& a : angles) {
        const Quat q = Quat::Euler(a);
        const Vec3 back = q.EulerAngles();
        for (const float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            // 360 itself is excluded, so a tiny negative angle must not be rounded up to it when
            // 360 is added.
            EXPECT_LT(v, 360.0f);
        }
        // The rebuilt quaternion may come out with the opposite sign, so the comparison by
        // component would be too strict.
        EXPECT_TRUE(SameRotation(Quat::Euler(back), q)) << a.x << ", " << a.y << ", " << a.z;
    }
}

} // namespace
} // namespace engine
