#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class PhysicsBody;
class SceneObject;

// What a receiver of a collision entry learns about the contact, seen from its own side.
struct Collision {
    Ref<Collider> collider;       // the other side's collider
    Ref<PhysicsBody> body;        // the other side's body; empty for a static collider
    Ref<SceneObject> sceneObject; // the other side's body object, or its collider's object when static
    Vec3 relativeVelocity;        // the other side's velocity minus this side's, as the step began, m/s
    Vec3 point;                   // world position of the deepest contact point
    Vec3 normal;                  // unit contact normal, pointing from the other side towards this one
};

} // namespace engine
