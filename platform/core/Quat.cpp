#include "platform/core/Quat.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Quat Scaled(Quat q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
constexpr Quat Added(Quat a, Quat b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Quat Negated(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// b or -b, whichever lies on a's side, so that interpolation takes the short way round.
Quat SameHemisphere(Quat a, Quat b) {
    return Quat::Dot(a, b) < 0.0f ? Negated(b) : b;
}

// The rotation whose matrix has the columns right, up and forward (an orthonormal basis).
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
    const float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f; // 4x
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f; // 4y
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f; // 4z
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

// Degrees wrapped into [0, 360).
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

} // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const float cx = std::cos(hx), sx = std::sin(hx);
    const float cy = std::cos(hy), sy = std::sin(hy);
    const float cz = std::cos(hz), sz = std::sin(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    // Standing on the target gives no direction to look in.
    if (f.SqrMagnitude() == 0.0f) return Identity();
    const Vec3 r = Vec3::Cross(up, f).Normalized();
    // Up parallel to forward (or zero) leaves the roll free: take the shortest turn instead.
    if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vec3::Forward(), f);
    return Normalize(FromBasis(r, Vec3::Cross(f, r), f));
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.Normalized();
    const Vec3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float cosAngle = Vec3::Dot(a, b);
    if (cosAngle < -1.0f + 1e-6f) {
        // Opposite directions: any half turn about a perpendicular axis will do.
        const Vec3 c = Vec3::Cross(Vec3::Right(), a);
        return AngleAxis(180.0f, c.SqrMagnitude() > 1e-6f ? c : Vec3::Cross(Vec3::Up(), a));
    }
    // Half the angle comes from averaging the identity with the full rotation (cross, 1 + cos).
    const Vec3 c = Vec3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + cosAngle});
}

Quat Quat::Normalize(Quat q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return Identity();
    return Scaled(q, 1.0f / m);
}

float Quat::Angle(Quat a, Quat b) {
    if (a == b) return 0.0f;
    return 2.0f * std::acos(std::min(std::fabs(Dot(a, b)), 1.0f)) * Mathf::Rad2Deg;
}

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
    b = SameHemisphere(a, b);
    return Normalize(Added(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    a = Normalize(a);
    b = SameHemisphere(a, Normalize(b));
    const float cosAngle = std::min(Dot(a, b), 1.0f);
    // Nearly equal rotations: sin(angle) vanishes, and the chord is the arc anyway.
    if (cosAngle > 0.9995f) return LerpUnclamped(a, b, t);
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    return Normalize(Added(Scaled(a, wa), Scaled(b, wb)));
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    // The needed entries of the rotation matrix m[row][column].
    const float m02 = 2.0f * (x * z + w * y);
    const float m12 = 2.0f * (y * z - w * x);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m20 = 2.0f * (x * z - w * y);
    const float m00 = 1.0f - 2.0f * (y * y + z * z);

    // atan2 rather than asin: asin loses most of its precision next to ±90°.
    const float cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (cosPitch > 1e-4f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, yaw and roll turn about the same axis: give it all to yaw.
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

} // namespace engine
