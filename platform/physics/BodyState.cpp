/*
 * Keeps one Bullet rigid body in step with an engine body and its node, in both directions.
 * Rebuild turns the attached colliders and fields into a shape, mass, group and frame offset and
 * records the fields in applied_; ApplySettings later pushes only what differs from that record.
 * Around a step, TeleportToNode, ApplyMoves and BeginStep feed placements and waiting velocity
 * changes to Bullet, and EndStep writes the simulated pose back to the node. Conversions between
 * node and rigid body use offsetPosition_ and offsetRotation_, so these must belong to the shape
 * currently set.
 */
#include "platform/physics/BodyState.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderState.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bullet treats a mass of zero as a static body, so a dynamic body gets at least this much; it
// also keeps force / mass finite in AddForce.
constexpr float kMinMass = 1e-7f;
// Below the engine's sleep energy of 0.005 (v²/2) a body is at rest.
constexpr float kSleepSpeed = 0.1f;

// Bullet damps by (1 - d)^h per step; the engine scales by max(0, 1 - drag·h). This d gives the same.
float BulletDamping(float drag) {
    // If h were 0.02, a drag of 1 would keep 0.98 per step: d = 1 - 0.98^50, about 0.636, and
    // Bullet's (1 - d)^0.02 is 0.98 again.
    const float h = Time::kFixedDelta;
    const float kept = std::max(0.0f, 1.0f - drag * h);
    // Once drag reaches 1 / h nothing is kept, which Bullet expresses as full damping, d = 1.
    return kept <= 0.0f ? 1.0f : 1.0f - std::pow(kept, 1.0f / h);
}

// Expects the X, Y and Z flags in consecutive bits starting at freezeX. With only freezeX << 1 set
// the result is (1, 0, 1): Y is frozen, the others stay free.
btVector3 AxisFactors(int constraints, int freezeX) {
    return {constraints & freezeX ? 0.0f : 1.0f, constraints & (freezeX << 1) ? 0.0f : 1.0f,
            constraints & (freezeX << 2) ? 0.0f : 1.0f};
}

float AabbVolume(const btCollisionShape& shape) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    // A flat shape can have a box of volume 0; the floor keeps the sum that CompoundFromParts
    // divides by above zero.
    return std::max(size.x() * size.y() * size.z(), 1e-9f);
}

// The diagonal of a rotated diagonal inertia tensor: Bullet bodies keep principal moments only.
btVector3 RotatedInertia(const btVector3& inertia, const btMatrix3x3& rotation) {
    // Computes R · diag(inertia) · Rᵀ and drops the off-diagonal terms. Moments (1, 2, 3) turned
    // 90° about z become (2, 1, 3).
    const btMatrix3x3 tensor = rotation.scaled(inertia) * rotation.transpose();
    return {tensor[0][0], tensor[1][1], tensor[2][2]};
}

} // namespace

// The rigid body starts with the placeholder sphere and stand-alone mass values; it joins a world,
// with its real shape and mass, in Rebuild.
BodyState::BodyState(PhysicsBody& body) : body_(body), placeholder_(std::make_unique<btSphereShape>(0.05f)) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, placeholder_.get(), btVector3(1, 1, 1));
    info.m_friction = kSurfaceFriction;
    info.m_restitution = 0.0f;
    info.m_linearSleepingThreshold = kSleepSpeed;
    info.m_angularSleepingThreshold = kSleepSpeed;
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserIndex(static_cast<int>(CollisionOwner::Body));
    // Bullet keeps this object's address, so the state must stay where it was created for as long
    // as the rigid body exists.
    rigid_->setUserPointer(this);
    rigid_->setFlags(0); // no gyroscopic terms: the engine's bodies have none
}

// Defined here because the owned Bullet types are only forward-declared in the header. It does not
// take the body out of a world, so Remove has to come first.
BodyState::~BodyState() = default;

SceneNode& BodyState::Node() const {
    return Component().Node();
}

// ---- structure

void BodyState::Rebuild(btDiscreteDynamicsWorld& world) {
    // Bullet takes the group and mask when a body is added, so a change of filter needs the body
    // out and in again. It also keeps the shape from being swapped under a body the world is
    // using.
    Remove(world);
    const PhysicsBody& b = Component();
    const bool kinematic = b.isKinematic;
    CollectParts(kinematic);
    const float mass = std::max(b.mass, kMinMass);
    Vec3 inertia{1, 1, 1};
    rigid_->setCollisionShape(ShapeFromParts(mass, inertia));
    if (kinematic) {
        // Order matters: a mass of zero makes Bullet set its static flag, which the next call
        // replaces with the kinematic one.
        rigid_->setMassProps(0.0f, btVector3(0, 0, 0));
        rigid_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid_->setMassProps(mass, ToBullet(inertia));
        rigid_->setCollisionFlags(0);
        // The forced call is needed because setActivationState does not leave
        // DISABLE_DEACTIVATION, the state a formerly kinematic body is in.
        rigid_->forceActivationState(ACTIVE_TAG);
    }
    rigid_->setDeactivationTime(0.0f);
    // The pose depends on the offset that ShapeFromParts has just stored, so it cannot be computed
    // earlier. Setting it also refreshes Bullet's world inertia, which therefore has to follow
    // setMassProps.
    const btTransform pose = BodyPose(Node().Position(), Node().Rotation());
    rigid_->setCenterOfMassTransform(pose);
    rigid_->setInterpolationWorldTransform(pose);

    int group = kinematic ? CollisionGroups::kKinematic : CollisionGroups::kDynamic;
    // Without a usable collider the shape is the placeholder sphere, so the body gets the same
    // group as one with detection off. It is still added, so gravity and velocities go on moving
    // it.
    if (!b.detectCollisions || parts_.empty()) group = CollisionGroups::kNone;
    world.addRigidBody(rigid_.get(), group, CollisionGroups::MaskOf(group));
    inWorld_ = true;

    // The Apply methods below read applied_, not the component, so the record is filled first. It
    // holds the raw mass: a field of 0 is simulated as kMinMass but recorded as 0, and
    // StructureOutdated sees no difference.
    applied_ = {b.mass,
                b.drag,
                b.angularDrag,
                b.useGravity,
                kinematic,
                b.detectCollisions,
                b.collisionDetectionMode,
                b.constraints};
    ApplyDamping();
    // Adding a body can overwrite its gravity with the world's, so the setting is applied after
    // addRigidBody.
    ApplyGravity(FromBullet(world.getGravity()));
    ApplyConstraints();
    ApplyDetectionMode();
    for (ColliderState* trigger : triggers)
        trigger->AddObject(world, TriggerGroup());
    triggersPlaced_ = false; // they were added at their colliders' own placement
    PlaceTriggers(world);
    needsRebuild = false;
}

void BodyState::Remove(btDiscreteDynamicsWorld& world) {
    // The flag lets Rebuild call this before the body has ever been added.
    if (inWorld_) world.removeRigidBody(rigid_.get());
    inWorld_ = false;
    for (ColliderState* trigger : triggers)
        trigger->RemoveObject(world);
}

bool BodyState::StructureOutdated() const {
    const PhysicsBody& b = Component();
    // The kinematic flag decides which parts are allowed, detection decides the groups, and mass
    // enters the inertia of the shape, so none of them can be changed in place by ApplySettings.
    return b.isKinematic != applied_.isKinematic || b.detectCollisions != applied_.detectCollisions ||
           b.mass != applied_.mass;
}

void BodyState::ApplySettings(const btDiscreteDynamicsWorld& world) {
    const PhysicsBody& b = Component();
    // In each block the record is updated before the Apply method runs, because that method takes
    // its values from applied_.
    if (b.drag != applied_.drag || b.angularDrag != applied_.angularDrag) {
        applied_.drag = b.drag;
        applied_.angularDrag = b.angularDrag;
        ApplyDamping();
    }
    if (b.useGravity != applied_.useGravity) {
        applied_.useGravity = b.useGravity;
        ApplyGravity(FromBullet(world.getGravity()));
    }
    if (b.constraints != applied_.constraints) {
        applied_.constraints = b.constraints;
        ApplyConstraints();
    }
    if (b.collisionDetectionMode != applied_.mode) {
        applied_.mode = b.collisionDetectionMode;
        ApplyDetectionMode();
    }
}

void BodyState::ApplyGravity(Vec3 worldGravity) {
    if (applied_.useGravity) {
        rigid_->setFlags(rigid_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid_->setGravity(ToBullet(worldGravity));
    } else {
        // Both steps are needed: the flag stops the world from handing its gravity to the body
        // again, and the zero clears what was set before.
        rigid_->setFlags(rigid_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid_->setGravity(btVector3(0, 0, 0));
    }
}

void BodyState::ApplyDamping() {
    rigid_->setDamping(BulletDamping(applied_.drag), BulletDamping(applied_.angularDrag));
}

// Bullet's factors scale forces, impulses and contact responses per world axis; velocities set
// directly are scaled here and in SetVelocity.
void BodyState::ApplyConstraints() {
    const btVector3 linear = AxisFactors(applied_.constraints, BodyConstraints::FreezePositionX);
    const btVector3 angular = AxisFactors(applied_.constraints, BodyConstraints::FreezeRotationX);
    rigid_->setLinearFactor(linear);
    rigid_->setAngularFactor(angular);
    // Motion along a newly frozen axis stops at once: with X frozen, (3, 4, 0) becomes (0, 4, 0).
    // Lifting the constraint later does not bring the lost speed back.
    rigid_->setLinearVelocity(rigid_->getLinearVelocity() * linear);
    rigid_->setAngularVelocity(rigid_->getAngularVelocity() * angular);
}

// Bullet has one continuous mode, a swept sphere against everything, used for every continuous
// setting. A kinematic body is never swept.
void BodyState::ApplyDetectionMode() {
    CollisionDetectionMode mode = applied_.mode;
    if (applied_.isKinematic && mode == CollisionDetectionMode::ContinuousDynamic) {
        Debug::LogWarning("A kinematic body cannot use ContinuousDynamic collision detection; it uses "
                          "ContinuousSpeculative",
                          &Component());
        // Only the local copy changes. applied_.mode keeps the field's value, so ApplySettings
        // finds no difference and the warning is not repeated at every call.
        mode = CollisionDetectionMode::ContinuousSpeculative;
    }
    // An extent of 0, for Discrete or a body without parts, leaves the sweep off, as Bullet reads
    // a motion threshold of 0. A thinnest side of 0.4 gives a threshold of 0.2 and a sphere radius
    // of 0.16.
    float extent = 0.0f;
    if (mode != CollisionDetectionMode::Discrete && !parts_.empty()) {
        btVector3 low, high;
        rigid_->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        extent = std::min({size.x(), size.y(), size.z()});
    }
    rigid_->setCcdMotionThreshold(0.5f * extent);
    rigid_->setCcdSweptSphereRadius(0.4f * extent);
}

void BodyState::CollectParts(bool kinematic) {
    // The order of solids is kept, because a part's index here is also its child index in the
    // compound, which PartAt relies on.
    parts_.clear();
    for (ColliderState* part : solids) {
        if (!part->Shape()) continue;
        // A triangle mesh has no volume to simulate; only kinematic bodies may carry one.
        if (part->Shape()->isConcave() && !kinematic) {
            // One warning per body: the flag is not reset by later rebuilds, and further meshes
            // are left out silently.
            if (!warnedConcave_)
                Debug::LogWarning("A mesh collider cannot move with a dynamic body; it is left out",
                                  &part->Component());
            warnedConcave_ = true;
            continue;
        }
        parts_.push_back(part);
    }
}

// Returns a shape owned elsewhere: the placeholder, compound_ or the collider's own. It may free
// the compound that rigid_ still points to, so the caller must have the body out of the world and
// set the result at once.
btCollisionShape* BodyState::ShapeFromParts(float mass, Vec3& inertia) {
    if (parts_.empty()) {
        offsetPosition_ = Vec3::Zero();
        offsetRotation_ = Quat::Identity();
        compound_.reset();
        return placeholder_.get();
    }
    if (parts_.size() > 1) return CompoundFromParts(mass, inertia);
    const ColliderState& part = *parts_.front();
    // A single collider needs no compound: the rigid body's frame is simply the collider's frame,
    // rotation included.
    offsetPosition_ = part.localPosition;
    offsetRotation_ = part.localRotation;
    compound_.reset();
    // A lone mesh gets here only for a kinematic body, whose moments Rebuild sets to zero, so
    // inertia can keep the caller's value.
    if (!part.Shape()->isConcave()) {
        btVector3 local;
        part.Shape()->calculateLocalInertia(mass, local);
        inertia = FromBullet(local);
    }
    return part.Shape();
}

// Several colliders: the body's frame goes to their centroid, each weighted by its bounding volume,
// and their moments add up about it.
btCollisionShape* BodyState::CompoundFromParts(float mass, Vec3& inertia) {
    // Volume 1 at x = 0 and volume 3 at x = 4 put the centroid at x = 12 / 4 = 3, so the children
    // sit at -3 and 1 in the body's frame.
    float totalVolume = 0.0f;
    Vec3 centroid;
    for (const ColliderState* part : parts_) {
        const float volume = AabbVolume(*part->Shape());
        totalVolume += volume;
        centroid += part->localPosition * volume;
    }
    centroid /= totalVolume;
    offsetPosition_ = centroid;
    offsetRotation_ = Quat::Identity();

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts_.size()));
    btVector3 moments(0, 0, 0);
    for (const ColliderState* part : parts_) {
        const btTransform child = ToBullet(part->localPosition - centroid, part->localRotation);
        // The compound does not own its child shapes, so they must outlive it. Concave parts are
        // added before being skipped below, which keeps child indices equal to those of parts_.
        compound->addChildShape(child, part->Shape());
        if (part->Shape()->isConcave()) continue;
        // Mass is shared out by volume: a mass of 8 over volumes 1 and 3 gives 2 and 6.
        const float share = mass * AabbVolume(*part->Shape()) / totalVolume;
        btVector3 own;
        part->Shape()->calculateLocalInertia(share, own);
        const btVector3 d = child.getOrigin();
        // Parallel axis theorem: the part's own moments, turned into the body's axes, plus share
        // times the squared distance from each axis. A share of 2 at d = (-3, 0, 0) adds (0, 18,
        // 18).
        moments += RotatedInertia(own, child.getBasis()) + share * btVector3(d.y() * d.y() + d.z() * d.z(),
                                                                             d.x() * d.x() + d.z() * d.z(),
                                                                             d.x() * d.x() + d.y() * d.y());
    }
    inertia = FromBullet(moments);
    compound_ = std::move(compound);
    return compound_.get();
}

ColliderState* BodyState::PartAt(int childIndex) const {
    if (parts_.empty()) return nullptr;
    // A shape without children has no meaningful child index, so the argument is ignored; with a
    // compound, an index out of range gives null.
    if (!compound_) return parts_.front();
    return childIndex >= 0 && childIndex < static_cast<int>(parts_.size()) ? parts_[childIndex] : nullptr;
}

int BodyState::TriggerGroup() const {
    return Component().detectCollisions ? CollisionGroups::kBodyTrigger : CollisionGroups::kNone;
}

bool BodyState::IsKinematic() const {
    // The value Bullet works with, which can differ from the component's field until the next
    // Rebuild. The operations below test the field instead.
    return applied_.isKinematic;
}

// ---- before and after a step

void BodyState::TeleportToNode() {
    const btTransform pose = BodyPose(Node().Position(), Node().Rotation());
    // For a kinematic body this call moves the old pose into the interpolation pose, so the next
    // line must come after it to make both equal.
    rigid_->setCenterOfMassTransform(pose);
    rigid_->setInterpolationWorldTransform(pose); // a kinematic body jumps without speed
    if (!applied_.isKinematic) rigid_->activate(true);
    // Makes BeginStep place the triggers again and EndStep write the node, even if the body is
    // kinematic.
    movedThisStep_ = true;
}

// A kinematic body keeps its previous pose as the interpolation pose, from which Bullet derives
// the velocity that pushes and carries what it touches; a dynamic body is placed.
void BodyState::ApplyMoves() {
    if (!hasMovePosition_ && !hasMoveRotation_) return;
    // The half that was not requested comes from the rigid body, not the node. With a rotation
    // alone the node's position stays put and the centre of mass swings around it.
    const Vec3 position = hasMovePosition_ ? movePosition_ : NodePosition();
    const Quat rotation = hasMoveRotation_ ? moveRotation_ : NodeRotation();
    const btTransform pose = BodyPose(position, rotation);
    if (applied_.isKinematic) {
        rigid_->setWorldTransform(pose);
    } else {
        rigid_->setCenterOfMassTransform(pose);
        rigid_->activate(true);
    }
    hasMovePosition_ = hasMoveRotation_ = false;
    movedThisStep_ = true;
}

void BodyState::BeginStep(btDiscreteDynamicsWorld& world) {
    if (applied_.isKinematic) {
        // Travel since the previous pose, over one step: 0.1 m in a step of 0.02 s would be 5 m/s.
        // After a teleport both poses agree and the result is zero.
        const btVector3 travel =
            rigid_->getWorldTransform().getOrigin() - rigid_->getInterpolationWorldTransform().getOrigin();
        velocityAtStepStart = FromBullet(travel / Time::kFixedDelta);
    } else {
        // The factor keeps waiting changes from moving a frozen axis. They are added before
        // velocityAtStepStart is read, so that value includes them.
        if (pendingVelocity_.SqrMagnitude() > 0.0f)
            rigid_->setLinearVelocity(rigid_->getLinearVelocity() +
                                      ToBullet(pendingVelocity_) * rigid_->getLinearFactor());
        if (pendingAngularVelocity_.SqrMagnitude() > 0.0f)
            rigid_->setAngularVelocity(rigid_->getAngularVelocity() +
                                       ToBullet(pendingAngularVelocity_) * rigid_->getAngularFactor());
        velocityAtStepStart = Velocity();
    }
    // Cleared for kinematic bodies too, so a change queued while the body was dynamic does not
    // reappear when it becomes dynamic again.
    pendingVelocity_ = pendingAngularVelocity_ = Vec3::Zero();
    PlaceTriggers(world);
}

// Triggers of a body are objects of their own that follow it, asleep when it sleeps. A kinematic body
// moves only when it is moved and never sleeps, so its triggers stay where they were placed until it
// or one of them moves (most are burgers lying about, whose triggers would be placed again as they are).
void BodyState::PlaceTriggers(btDiscreteDynamicsWorld& world) {
    if (triggers.empty()) return;
    if (applied_.isKinematic && triggersPlaced_ && !movedThisStep_) return;
    triggersPlaced_ = true;
    const Quat rotation = NodeRotation();
    // Same result as NodePosition, with the rotation computed once.
    const Vec3 position = CenterOfMass() - rotation * offsetPosition_;
    const bool awake = rigid_->isActive();
    for (ColliderState* trigger : triggers) {
        btCollisionObject* object = trigger->Object();
        if (!object) continue;
        trigger->PlaceObject(position + rotation * trigger->localPosition, rotation * trigger->localRotation);
        object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
        // Bullet's own pass over the bounds can leave inactive objects out, so a sleeping trigger
        // has its box refreshed here.
        if (!awake) world.updateSingleAabb(object);
    }
}

void BodyState::EndStep(float maxAngularSpeed) {
    // A sleeping dynamic body that was not moved is not written back, so its node is left
    // untouched.
    bool write = movedThisStep_;
    if (!applied_.isKinematic && rigid_->isActive()) {
        const btVector3 spin = rigid_->getAngularVelocity();
        const float speed = spin.length();
        // Scales the whole vector, so the axis of rotation is kept: a speed of 14 with a limit of
        // 7 halves it.
        if (speed > maxAngularSpeed) rigid_->setAngularVelocity(spin * (maxAngularSpeed / speed));
        write = true;
    }
    movedThisStep_ = false;
    if (!write) return;
    const Quat rotation = NodeRotation();
    SceneNode& node = Node();
    node.SetPositionAndRotation(CenterOfMass() - rotation * offsetPosition_, rotation);
    node.hasChanged = false; // the write-back is not a move by code
}

btTransform BodyState::BodyPose(Vec3 nodePosition, Quat nodeRotation) const {
    // The inverse of NodePosition and NodeRotation; change them together. With an offset of (0, 1,
    // 0) and no rotation, a node at (5, 0, 0) puts the body at (5, 1, 0).
    return ToBullet(nodePosition + nodeRotation * offsetPosition_, nodeRotation * offsetRotation_);
}

// ---- operations

Vec3 BodyState::Velocity() const {
    // Impulses and velocity changes from AddForce do not show here until BeginStep has added them.
    return FromBullet(rigid_->getLinearVelocity());
}

void BodyState::SetVelocity(Vec3 velocity) {
    if (Component().isKinematic) return;
    // Replaces Bullet's velocity only; changes already waiting in pendingVelocity_ are still added
    // on top at the next step.
    rigid_->setLinearVelocity(ToBullet(velocity) * rigid_->getLinearFactor());
    rigid_->activate();
}

Vec3 BodyState::AngularVelocity() const {
    return FromBullet(rigid_->getAngularVelocity());
}

void BodyState::SetAngularVelocity(Vec3 angularVelocity) {
    if (Component().isKinematic) return;
    rigid_->setAngularVelocity(ToBullet(angularVelocity) * rigid_->getAngularFactor());
    rigid_->activate();
}

// The fields count as they are now: a body just made dynamic, or given a new mass, takes the force
// accordingly although the change reaches Bullet only at the next step.
void BodyState::AddForce(Vec3 force, ForceMode mode) {
    const PhysicsBody& b = Component();
    if (b.isKinematic) return;
    const float mass = std::max(b.mass, kMinMass);
    switch (mode) {
    case ForceMode::Force:
        rigid_->applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying by it first leaves the plain
        // acceleration.
        rigid_->applyCentralForce(ToBullet(force * mass));
        break;
    case ForceMode::Impulse:
        // An impulse of 10 on a mass of 2 waits as 5 m/s.
        pendingVelocity_ += force / mass;
        break;
    case ForceMode::VelocityChange:
        pendingVelocity_ += force;
        break;
    }
    rigid_->activate();
}

void BodyState::AddTorque(Vec3 torque, ForceMode mode) {
    if (Component().isKinematic) return;
    const btVector3 t = ToBullet(torque);
    const btMatrix3x3& basis = rigid_->getWorldTransform().getBasis();
    switch (mode) {
    case ForceMode::Force:
        rigid_->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Torque is inertia times angular acceleration, but the moments are known only along the
        // body's axes: t is turned into them, scaled and turned back. Unrotated, moments (1, 2, 4)
        // and t = (0, 3, 0) give (0, 6, 0).
        rigid_->applyTorque(basis * (rigid_->getLocalInertia() * (basis.transpose() * t)));
        break;
    case ForceMode::Impulse:
        // The world inverse inertia turns the impulse into spin: 8 about an axis with moment 4
        // adds 2 rad/s.
        pendingAngularVelocity_ += FromBullet(rigid_->getInvInertiaTensorWorld() * t);
        break;
    case ForceMode::VelocityChange:
        pendingAngularVelocity_ += torque;
        break;
    }
    rigid_->activate();
}

void BodyState::MovePosition(Vec3 position) {
    // Only noted here; ApplyMoves carries it out, and of several calls before a step the last one
    // counts.
    hasMovePosition_ = true;
    movePosition_ = position;
}

void BodyState::MoveRotation(Quat rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = Quat::Normalize(rotation);
}

Vec3 BodyState::NodePosition() const {
    return CenterOfMass() - NodeRotation() * offsetPosition_;
}

Quat BodyState::NodeRotation() const {
    // BodyPose multiplies the offset on the right, so its inverse must be on the right as well.
    return FromBullet(rigid_->getOrientation()) * Quat::Inverse(offsetRotation_);
}

Vec3 BodyState::CenterOfMass() const {
    return FromBullet(rigid_->getWorldTransform().getOrigin());
}

bool BodyState::IsSleeping() const {
    // A body that Bullet merely wants to deactivate still counts as awake.
    return rigid_->getActivationState() == ISLAND_SLEEPING;
}

void BodyState::WakeUp() {
    if (!Component().isKinematic) rigid_->activate(true);
}

} // namespace engine
