/*
 * Passes calls on the component to the BodyState that the scene's PhysicsWorld keeps for it.
 * Enabling registers the body, and disabling or destroying it takes it out again. In between,
 * State() looks the simulation state up afresh on each call. Without a state, forces and velocity
 * changes are dropped, and reads fall back to zero or to the node's placement.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/physics/BodyState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <limits>

namespace engine {

RF_OBJECT_IMPL(PhysicsBody)

void PhysicsBody::OnEnable() {
    // Of creates the scene's world on first use, and Register sets inPhysicsWorld_.
    if (Scene* scene = GetSceneObject().GetScene()) PhysicsWorld::Of(*scene).Register(*this);
}

void PhysicsBody::OnDisable() {
    LeavePhysicsWorld();
}

void PhysicsBody::OnDestroy() {
    LeavePhysicsWorld();
}

void PhysicsBody::LeavePhysicsWorld() {
    // Makes a second call harmless, as when OnDestroy follows OnDisable.
    if (!inPhysicsWorld_) return;
    Scene* scene = GetSceneObject().GetScene();
    // GetSystem, unlike Of, creates no world just to leave it. The flag must still be set here,
    // because Unregister ignores a body whose flag is clear; it is cleared below for the case
    // without a world.
    if (PhysicsWorld* world = scene ? scene->GetSystem<PhysicsWorld>() : nullptr) world->Unregister(*this);
    inPhysicsWorld_ = false;
}

// StateOf first flushes waiting bodies and colliders, so even a getter may rebuild shapes. Don't
// keep the pointer: Unregister destroys the state.
BodyState* PhysicsBody::State() const {
    if (!inPhysicsWorld_) return nullptr;
    Scene* scene = GetSceneObject().GetScene();
    PhysicsWorld* world = scene ? scene->GetSystem<PhysicsWorld>() : nullptr;
    return world ? world->StateOf(*this) : nullptr;
}

Vec3 PhysicsBody::Velocity() const {
    const BodyState* state = State();
    return state ? state->Velocity() : Vec3::Zero();
}

void PhysicsBody::SetVelocity(Vec3 velocity) {
    if (BodyState* state = State()) state->SetVelocity(velocity);
}

Vec3 PhysicsBody::AngularVelocity() const {
    const BodyState* state = State();
    return state ? state->AngularVelocity() : Vec3::Zero();
}

void PhysicsBody::SetAngularVelocity(Vec3 angularVelocity) {
    if (BodyState* state = State()) state->SetAngularVelocity(angularVelocity);
}

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
    if (BodyState* state = State()) state->AddForce(force, mode);
}

void PhysicsBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (BodyState* state = State()) state->AddTorque(torque, mode);
}

void PhysicsBody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    if (BodyState* state = State()) state->AddTorque(state->NodeRotation() * torque, mode);
}

void PhysicsBody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    BodyState* state = State();
    if (!state) return;
    state->AddForce(force, mode);
    // The lever arm runs from the centre of mass: a force (0,3,0) applied 2 units along x from it
    // adds the torque (0,0,6).
    state->AddTorque(Vec3::Cross(position - state->CenterOfMass(), force), mode);
}

// The push comes from the explosion's centre, lowered by upwardsModifier, towards the point of the
// body's solid colliders nearest to the real centre (the centre of mass when the explosion is
// inside one of them, or when the body has none).
void PhysicsBody::AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                    float upwardsModifier, ForceMode mode) {
    BodyState* state = State();
    if (!state) return;
    Vec3 point = state->CenterOfMass();
    float nearest = std::numeric_limits<float>::infinity();
    for (const ColliderState* part : state->solids) {
        const Vec3 candidate = part->Component().ClosestPoint(explosionPosition);
        // The explosion is inside or on this collider, which overrides any nearer point found so
        // far.
        if (candidate.Equals(explosionPosition)) {
            point = state->CenterOfMass();
            break;
        }
        const float distance = Vec3::Distance(candidate, explosionPosition);
        if (distance < nearest) {
            nearest = distance;
            point = candidate;
        }
    }
    const float distance = Vec3::Distance(point, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With radius 10 and distance 4 the factor is 0.6, so a force of 500 becomes 300. The check
    // above keeps it from going negative.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Only the direction uses the lowered centre; range and falloff are measured from the real
    // one.
    const Vec3 origin = explosionPosition - Vec3{0.0f, upwardsModifier, 0.0f};
    const Vec3 direction = (point - origin).Normalized();
    AddForceAtPosition(direction * (explosionForce * falloff), point, mode);
}

void PhysicsBody::MovePosition(Vec3 position) {
    if (BodyState* state = State()) state->MovePosition(position);
}

void PhysicsBody::MoveRotation(Quat rotation) {
    if (BodyState* state = State()) state->MoveRotation(rotation);
}

// A moved node is a teleport for the world (see SyncFromScene); only the speed is left to clear.
void PhysicsBody::Teleport(Vec3 position) {
    // Done before the state is looked up, so a body outside the world is moved as well.
    Node().SetPosition(position);
    if (BodyState* state = State()) {
        state->SetVelocity(Vec3::Zero());
        state->SetAngularVelocity(Vec3::Zero());
    }
}

Vec3 PhysicsBody::Position() const {
    const BodyState* state = State();
    return state ? state->NodePosition() : Node().Position();
}

Quat PhysicsBody::Rotation() const {
    const BodyState* state = State();
    return state ? state->NodeRotation() : Node().Rotation();
}

Vec3 PhysicsBody::WorldCenterOfMass() const {
    const BodyState* state = State();
    // The node's position stands in when there is no state to give a centre of mass.
    return state ? state->CenterOfMass() : Node().Position();
}

bool PhysicsBody::IsSleeping() const {
    const BodyState* state = State();
    // A body outside the world counts as awake.
    return state && state->IsSleeping();
}

void PhysicsBody::WakeUp() {
    if (BodyState* state = State()) state->WakeUp();
}

} // namespace engine
