#pragma once

#include <cmath>

namespace engine {

// Three floats in the game's left-handed frame: +X right, +Y up, +Z forward.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    Vec3& operator/=(float s) { return *this = *this / s; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors of length 1e-5 or less normalise to zero.
    Vec3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec3{};
    }
    void Normalize() { *this = Normalized(); }

    // Approximate equality: the squared distance is below 1e-10. NaN is never equal.
    bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    bool operator!=(Vec3 o) const { return !(*this == o); }
    // Exact component equality, for hashing.
    bool Equals(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t)); }
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
    // Degrees between two directions, 0..180.
    static float Angle(Vec3 from, Vec3 to);
    // Rotates a towards b by the angle between them times t; the length goes linearly.
    static Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t);
    static Vec3 Slerp(Vec3 a, Vec3 b, float t) { return SlerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t)); }
    // Critically damped smoothing towards target (see Mathf::SmoothDamp).
    static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

} // namespace engine
