#pragma once

#include <algorithm>

#include "platform/core/Colour.h"
#include "platform/core/Vec3.h"

namespace engine {

// The one light of every scene: a sun from behind the usual camera's left shoulder, plus an even
// sky light. Shaders take these values; tests use LitColour to know what a surface should look like.
struct Lighting {
    static Vec3 TowardsSun() { return Vec3{-0.35f, 1.0f, -0.45f}.Normalized(); }
    static constexpr float kAmbient = 0.5f;
    static constexpr float kSun = 0.55f;
    static constexpr Colour kSky{0.55f, 0.8f, 0.95f, 1};

    // The colour an opaque flat face of that colour and unit normal shows on screen.
    static Colour LitColour(Colour c, Vec3 normal) {
        const float light = kAmbient + kSun * std::max(Vec3::Dot(normal, TowardsSun()), 0.0f);
        return {std::min(c.r * light, 1.0f), std::min(c.g * light, 1.0f), std::min(c.b * light, 1.0f), c.a};
    }
};

} // namespace engine
