/*
 * Holds the longer vector operations: limiting, stepping, projecting, measuring angles,
 * interpolating along an arc and damped smoothing. Each handles the inputs that would otherwise
 * divide by zero or leave a direction undefined.
 */
#include "platform/core/Vec3.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Any unit vector perpendicular to the unit vector n.
Vec3 AnyPerpendicular(Vec3 n) {
    const Vec3 p = Vec3::Cross(n, Vec3::Up());
    // The cross product with up vanishes when n is itself vertical; right is then used, giving (0,
    // 0, -1) for n = up.
    return (p.SqrMagnitude() > 1e-6f ? p : Vec3::Cross(n, Vec3::Right())).Normalized();
}

} // namespace

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    if (v.SqrMagnitude() > maxLength * maxLength) return v / v.Magnitude() * maxLength;
    return v;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 d = target - current;
    const float sqrDistance = d.SqrMagnitude();
    // Zero distance must return here, before the division below. A negative maxDistance skips the
    // arrival test and moves away from the target.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance))
        return target;
    return current + d / std::sqrt(sqrDistance) * maxDistance;
}

Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    const float sqrLength = Dot(planeNormal, planeNormal);
    if (sqrLength < Mathf::Epsilon) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 3) with normal (0, 2,
    // 0) gives (1, 0, 3).
    return v - planeNormal * Dot(v, planeNormal) / sqrLength;
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    const float d = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    return std::acos(std::clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vec3 Vec3::SlerpUnclamped(Vec3 a, Vec3 b, float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    // Without two directions there is no arc to follow.
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) return LerpUnclamped(a, b, t);

    const Vec3 dirA = a / lengthA;
    const Vec3 dirB = b / lengthB;
    const float cosAngle = std::clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // The arc's second axis: the part of dirB perpendicular to dirA.
    Vec3 normal = dirB - dirA * cosAngle;
    if (normal.SqrMagnitude() < 1e-12f) {
        // Parallel directions need no turn. Opposite ones have no unique arc, so any perpendicular
        // serves as the second axis.
        if (cosAngle > 0.0f) return LerpUnclamped(a, b, t);
        normal = AnyPerpendicular(dirA);
    } else {
        normal.Normalize();
    }
    const float angle = std::acos(cosAngle) * t;
    const Vec3 direction = dirA * std::cos(angle) + normal * std::sin(angle);
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5, the direction turns 45 degrees and the length is 3.
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vec3 Vec3::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = Mathf::SmoothDampDecay(omega * deltaTime);
    const Vec3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // The speed limit caps the length of the change, not each component.
    const Vec3 change = ClampMagnitude(current - target, maxChange);
    target = current - change;

    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * k;
    Vec3 out = target + (change + temp) * k;

    // A positive dot product means the step went past the real target, so it stops there with no
    // velocity left to carry it on.
    if (Dot(originalTarget - current, out - originalTarget) > 0.0f) {
        out = originalTarget;
        velocity = Zero();
    }
    return out;
}

} // namespace engine
