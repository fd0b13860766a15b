/*
 * Keeps a collider's Bullet shape, and its own collision object where it has one, in step with the
 * component. BuildShape records the scale, centre, signature and trigger flag it built from, and
 * FieldsOutdated and ScaleOutdated compare them with the live component. AddObject needs that
 * shape first, and tags the object with a user index and pointer. Of and OwnerOf read the tag to
 * get from a Bullet object back to its collider or body.
 */
#include "platform/physics/ColliderState.h"

#include "platform/physics/BodyState.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <cmath>

namespace engine {
namespace {

// Below these a part is considered not to have moved within its body (float noise of the
// placement read back through the body's node).
constexpr float kPlacementTolerance = 1e-4f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// allows a turn of about 0.0028 radians, or 0.16 degrees.
constexpr float kRotationTolerance = 1e-6f;

} // namespace

ColliderState::ColliderState(Collider& collider) : collider_(collider) {}

// Defined here because the unique_ptr members need the complete Bullet types to delete them.
ColliderState::~ColliderState() = default;

void ColliderState::BuildShape(std::vector<std::unique_ptr<btCollisionShape>>& retired) {
    const Collider& c = Component();
    scale_ = c.Node().LossyScale();
    center_ = c.center;
    signature_ = c.ShapeSignature();
    trigger_ = c.isTrigger;
    RetireShape(retired);
    shape_ = c.CreateShape(scale_);
    // Must come after RetireShape, which clears the flag. It is set even when CreateShape returned
    // nullptr, so an empty shape isn't requested again until something changes.
    built_ = true;
}

void ColliderState::RetireShape(std::vector<std::unique_ptr<btCollisionShape>>& retired) {
    if (shape_) retired.push_back(std::move(shape_));
    built_ = false;
}

bool ColliderState::FieldsOutdated() const {
    const Collider& c = Component();
    return c.isTrigger != trigger_ || !c.center.Equals(center_) || c.ShapeSignature() != signature_;
}

bool ColliderState::ScaleOutdated() const {
    return !Component().Node().LossyScale().Equals(scale_);
}

// Static colliders are asleep so that resting bodies next to them cost nothing; the triggers of a
// body follow its own sleep.
void ColliderState::AddObject(btDiscreteDynamicsWorld& world, int group) {
    if (!shape_ || object_) return;
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserIndex(static_cast<int>(CollisionOwner::Collider));
    object_->setUserPointer(this);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    object_->setFriction(kSurfaceFriction);
    const Collider& c = Component();
    // Placed before it is added, since Bullet computes the broadphase bounds from the transform on
    // adding.
    object_->setWorldTransform(ToBullet(c.WorldCenter(), c.WorldRotation()));
    world.addCollisionObject(object_.get(), group, CollisionGroups::MaskOf(group));
    object_->forceActivationState(body ? ACTIVE_TAG : ISLAND_SLEEPING);
}

void ColliderState::RemoveObject(btDiscreteDynamicsWorld& world) {
    if (!object_) return;
    // The world holds a plain pointer, so the object has to leave it before being freed.
    world.removeCollisionObject(object_.get());
    object_.reset();
}

void ColliderState::PlaceObject(Vec3 position, Quat rotation) {
    if (object_) object_->setWorldTransform(ToBullet(position, rotation));
}

// Needs a body. The body node's scale isn't divided out, so the offset stays in world metres. The
// stored placement changes only when a move is reported, so slow drift adds up against it until it
// passes a tolerance.
bool ColliderState::MeasureLocalPlacement() {
    const SceneNode& bodyNode = body->Node();
    const Quat toBody = Quat::Inverse(bodyNode.Rotation());
    const Collider& c = Component();
    const Vec3 position = toBody * (c.WorldCenter() - bodyNode.Position());
    const Quat rotation = toBody * c.WorldRotation();
    // The absolute value is needed because q and -q are the same rotation.
    const bool moved =
        (position - localPosition).SqrMagnitude() > kPlacementTolerance * kPlacementTolerance ||
        std::fabs(Quat::Dot(rotation, localRotation)) < 1.0f - kRotationTolerance;
    if (moved) {
        localPosition = position;
        localRotation = rotation;
    }
    return moved;
}

// The user index says which type the user pointer has, so the two must be set together. childIndex
// matters only for a body's compound, where it picks the part.
ColliderState* ColliderState::Of(const btCollisionObject& object, int childIndex) {
    switch (static_cast<CollisionOwner>(object.getUserIndex())) {
    case CollisionOwner::Collider:
        return static_cast<ColliderState*>(object.getUserPointer());
    case CollisionOwner::Body:
        return static_cast<BodyState*>(object.getUserPointer())->PartAt(childIndex);
    case CollisionOwner::None:
        break;
    }
    return nullptr;
}

const BodyState* ColliderState::OwnerOf(const btCollisionObject& object) {
    switch (static_cast<CollisionOwner>(object.getUserIndex())) {
    case CollisionOwner::Collider:
        // A static collider's `body` is nullptr, so it reports no owner.
        return static_cast<const ColliderState*>(object.getUserPointer())->body;
    case CollisionOwner::Body:
        return static_cast<const BodyState*>(object.getUserPointer());
    case CollisionOwner::None:
        break;
    }
    return nullptr;
}

} // namespace engine
