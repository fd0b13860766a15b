#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

// Scalar helpers of the engine, in float like all of its vector maths. Angles are in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest positive (denormal) float, not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    // Also the "no speed limit" value of SmoothDamp.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Bounds are not swapped when min > max: min wins.
    static constexpr float Clamp(float v, float min, float max) {
        return v < min ? min : (v > max ? max : v);
    }
    // A template so that Clamp(someFloat, 0, 1) still picks the float version.
    template <std::integral I>
    static constexpr I Clamp(I v, I min, I max) {
        return v < min ? min : (v > max ? max : v);
    }
    // NaN passes through.
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Where v lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }

    // Wraps t into [0, length]; NaN for a zero length.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Goes 0 → length → 0 as t grows by 2·length.
    static float PingPong(float t, float length) {
        return length - std::fabs(Repeat(t, length * 2.0f) - length);
    }
    // Hermite ease between from and to, t clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // Steps at most maxDelta towards target without passing it; a negative maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta) {
        return std::fabs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        const float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // Lerp along the shortest way round; the result is not wrapped (350 → 10 halfway gives 360).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Equal within a relative 1e-6, or within a few denormals near zero.
    static bool Approximately(float a, float b) {
        const float scale = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
    }

    // Ties go to the even neighbour: 2.5 → 2, 3.5 → 4.
    static float Round(float f) { return std::nearbyint(f); }
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

    // The damping factor of one smoothing step, x = 2 dt / smoothTime (float and vector forms share it).
    static float SmoothDampDecay(float x);
    // Critically damped spring towards target; never overshoots it. velocity carries the state
    // between calls; maxSpeed (Infinity for none) caps the distance closed per smoothTime.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    // The same along the shortest way round to target, in degrees.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
};

} // namespace engine
