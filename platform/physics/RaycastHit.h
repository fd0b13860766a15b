#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;

// The first collider a ray meets: where, and how far along the ray.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    float distance = 0;
};

} // namespace engine
