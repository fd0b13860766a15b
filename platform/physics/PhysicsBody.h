#pragma once

#include <array>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

class BodyState;

// How an added force or torque turns into a change of velocity (h = the fixed step, m = the mass).
enum class ForceMode {
    Force,         // newtons, spread over the coming step: Δv = F·h/m
    Acceleration,  // m/s², regardless of mass: Δv = F·h
    Impulse,       // N·s, at once: Δv = F/m
    VelocityChange // m/s, at once and regardless of mass: Δv = F
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Bits of PhysicsBody::constraints; all axes are world axes.
struct BodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation
    };
};

} // namespace engine

template <>
struct engine::EnumNames<engine::CollisionDetectionMode> {
    static constexpr std::array<EnumEntry, 4> entries{
        {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}}};
};

template <>
struct engine::EnumNames<engine::ForceMode> {
    static constexpr std::array<EnumEntry, 4> entries{
        {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}}};
};

namespace engine {

// A rigid body of the physics world. It moves the colliders of its own object and of the
// descendants that have no nearer body. Fields may be changed at any time; the world applies them
// at its next step. Operations on a body outside the world (a template, an inactive object) do nothing.
class PhysicsBody : public Component {
    RF_OBJECT(PhysicsBody)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
        v("collisionDetectionMode", collisionDetectionMode);
        v("constraints", constraints);
    }

    float mass = 1.0f;         // kg
    float drag = 0.0f;         // per second: each step scales the velocity by max(0, 1 - drag·h)
    float angularDrag = 0.05f; // per second, the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false; // moved by code only; pushes dynamic bodies as if of infinite mass
    // A kinematic body cannot use ContinuousDynamic: it falls back to ContinuousSpeculative, with a warning.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    int constraints = BodyConstraints::None;

    // Runtime only, not saved: false takes the body's colliders out of every contact and trigger.
    bool detectCollisions = true;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const; // rad/s, world axes
    void SetAngularVelocity(Vec3 angularVelocity);

    // Forces act at the next step: the velocities read until then are unchanged.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force); // in the body's own axes
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, applied at the point of the body's colliders nearest to it.
    // Outside `radius` nothing happens; inside, the force falls off linearly to 0 at the radius
    // (radius 0: full force at any distance). upwardsModifier lowers the centre the push comes from.
    void AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Kinematic bodies travel to the target during the next step, pushing and carrying what they
    // touch; dynamic bodies are placed there at the next step. The last call before a step wins.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    // Puts the body and its node at `position` at once, without speed: no push, no carry, no contact on
    // the way. The world places the body there at its next step.
    void Teleport(Vec3 position);

    // The body's placement in the physics world (its node's, as of the latest step or teleport).
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    // Enabled on an active object of a scene, so part of its physics world.
    bool InPhysicsWorld() const { return inPhysicsWorld_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    BodyState* State() const;
    void LeavePhysicsWorld();

    bool inPhysicsWorld_ = false; // runtime: registered with the scene's physics world
};

} // namespace engine
