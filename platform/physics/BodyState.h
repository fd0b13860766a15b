#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Ref.h"

class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace engine {

class ColliderState;
class SceneNode;

// What the physics world keeps of a registered body: its Bullet rigid body, the colliders moving
// with it, the fields last applied, and the moves and velocity changes waiting for the next step.
//
// The rigid body's frame sits at an offset from the node: at the shape's centre for a single
// collider, at the colliders' centroid for several, so that Bullet's centre of mass is the
// engine's. Node placements are converted through that offset both ways.
class BodyState {
public:
    explicit BodyState(PhysicsBody& body);
    ~BodyState();
    BodyState(const BodyState&) = delete;
    BodyState& operator=(const BodyState&) = delete;

    // Registered bodies are alive: the world drops their state when they leave.
    PhysicsBody& Component() const { return *body_.Unchecked(); }
    const Ref<PhysicsBody>& ComponentRef() const { return body_; }
    SceneNode& Node() const;

    // Rebuilds the shape, mass and filters from the attached colliders and the fields, and puts the
    // body and its triggers (back) into the world at its node's placement.
    void Rebuild(btDiscreteDynamicsWorld& world);
    // Takes the body and its triggers out of the world until the next Rebuild.
    void Remove(btDiscreteDynamicsWorld& world);
    // A field change that needs a Rebuild: kinematic flag, collision detection, mass.
    bool StructureOutdated() const;
    // Applies the other fields when they changed since the last application.
    void ApplySettings(const btDiscreteDynamicsWorld& world);
    void ApplyGravity(Vec3 worldGravity);
    // The collider a contact reports for a child of the body's shape.
    ColliderState* PartAt(int childIndex) const;
    int TriggerGroup() const;

    // A trigger's placement within the body changed: it is placed again before the next step.
    void TriggerMoved() { triggersPlaced_ = false; }

    // Before a step, in this order.
    void TeleportToNode();
    void ApplyMoves();
    void BeginStep(btDiscreteDynamicsWorld& world);
    // After a step: limits the spin and writes the placement back to the node.
    void EndStep(float maxAngularSpeed);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);
    void AddForce(Vec3 force, ForceMode mode);
    void AddTorque(Vec3 torque, ForceMode mode);
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    Vec3 NodePosition() const;
    Quat NodeRotation() const;
    Vec3 CenterOfMass() const;
    bool IsSleeping() const;
    void WakeUp();
    bool IsKinematic() const;

    std::vector<ColliderState*> solids;   // solid colliders moving with the body, in joining order
    std::vector<ColliderState*> triggers; // triggers moving with the body, each its own object
    std::size_t slot = 0;                 // index in the world's list
    bool needsRebuild = true;
    Vec3 velocityAtStepStart;

private:
    struct Settings {
        float mass = 0;
        float drag = 0;
        float angularDrag = 0;
        bool useGravity = true;
        bool isKinematic = false;
        bool detectCollisions = true;
        CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
        int constraints = 0;
    };

    void CollectParts(bool kinematic);
    btCollisionShape* ShapeFromParts(float mass, Vec3& inertia);
    btCollisionShape* CompoundFromParts(float mass, Vec3& inertia);
    void ApplyDamping();
    void ApplyConstraints();
    void ApplyDetectionMode();
    void PlaceTriggers(btDiscreteDynamicsWorld& world);
    btTransform BodyPose(Vec3 nodePosition, Quat nodeRotation) const;

    Ref<PhysicsBody> body_;
    std::unique_ptr<btRigidBody> rigid_;
    std::unique_ptr<btCollisionShape> placeholder_; // the shape of a body without solid colliders
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<ColliderState*> parts_; // the solids in the shape, by child index
    Vec3 offsetPosition_;               // the rigid body's frame in the node's frame
    Quat offsetRotation_;
    Settings applied_;
    bool inWorld_ = false;
    bool movedThisStep_ = false;
    bool triggersPlaced_ = false; // at the body's pose and their placements within it, since then
    bool warnedConcave_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;
    Vec3 pendingVelocity_;        // velocity changes waiting for the next step
    Vec3 pendingAngularVelocity_; // rad/s, world axes
};

} // namespace engine
