#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Ray.h"
#include "platform/core/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace engine {

class BodyState;
class Collider;
class PhysicsBody;

// The rigid-body simulation of one scene, stepped once per fixed step after FixedUpdate:
//   1. colliders and bodies enabled since the last step join;
//   2. fields changed by code and nodes moved by code reach the simulation, then kinematic moves
//      and velocity changes;
//   3. one step of the fixed duration;
//   4. bodies write their placement back to their nodes;
//   5. trigger and collision entries that began in the step reach the components.
// Nothing is created or destroyed inside the simulation step itself; queries see the placements of
// the latest step (moved nodes are not synchronised before a query).
class PhysicsWorld final : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The scene's physics world, created on first use.
    static PhysicsWorld& Of(Scene& scene);

    void FixedStep(float dt) override;

    // Fills `out` (cleared first, its storage reused) with every collider, triggers included, that
    // touches or lies inside the sphere, in no particular order.
    void OverlapSphere(Vec3 centre, float radius, std::vector<Ref<Collider>>& out);
    // The nearest collider along the ray within `maxDistance` metres, into `hit`; false (and `hit`
    // untouched) when there is none or the direction is zero. Triggers count only when asked.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, bool hitTriggers = false);

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    // Registered components (those of active objects, enabled).
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;

    // The angular speed every body is held under after each step, rad/s.
    static constexpr float kMaxAngularSpeed = 50.0f;

private:
    friend class Collider;
    friend class PhysicsBody;
    struct Impl;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(PhysicsBody& body);
    void Unregister(PhysicsBody& body);
    // The state of a registered body, with pending registrations applied first; nullptr otherwise.
    BodyState* StateOf(const PhysicsBody& body);
    Ref<PhysicsBody> AttachedBodyOf(const Collider& collider);

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
