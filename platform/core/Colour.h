/*
 * Carries a colour with straight per-channel blending; a default one is transparent black, while
 * three given channels make an opaque one.
 */
#pragma once

namespace engine {

// Four floats r, g, b, a in 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }

    // t is held to 0..1 first; Lerp(Black(), White(), 0.25f) gives 0.25, 0.25, 0.25, 1.
    static Colour Lerp(Colour x, Colour y, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    bool operator==(const Colour&) const = default;
};

} // namespace engine
