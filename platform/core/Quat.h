#pragma once

#include "platform/core/Vec3.h"

namespace engine {

// Rotation quaternion (x, y, z, w). The default is the identity, not the zero quaternion.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    // Degrees; z about Z, then x about X, then y about Y (world axes).
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Z axis along forward, X along cross(up, forward). A zero forward gives the identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quat Normalize(Quat q);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations.
    static float Angle(Quat a, Quat b);
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat LerpUnclamped(Quat a, Quat b, float t);
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;

    // (a * b) applies b first, then a.
    Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vec3 operator*(Vec3 v) const {
        const float xx = 2 * x * x, yy = 2 * y * y, zz = 2 * z * z;
        const float xy = 2 * x * y, xz = 2 * x * z, yz = 2 * y * z;
        const float wx = 2 * w * x, wy = 2 * w * y, wz = 2 * w * z;
        return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
    }

    // Rotations compare equal when their dot product exceeds 1 - 1e-6 (q and -q do not).
    bool operator==(Quat o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
    bool operator!=(Quat o) const { return !(*this == o); }
};

} // namespace engine
