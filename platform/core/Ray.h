#pragma once

#include "platform/core/Vec3.h"

namespace engine {

// A half-line from `origin` along `direction` (unit length).
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
