#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace engine {

class BodyState;
class Collider;

// What the physics world keeps of a registered collider: its Bullet shape, built from the fields
// it had when last built, and either a collision object of its own (a static collider, or any
// trigger) or a part in the compound of the body it moves with.
class ColliderState {
public:
    explicit ColliderState(Collider& collider);
    ~ColliderState();
    ColliderState(const ColliderState&) = delete;
    ColliderState& operator=(const ColliderState&) = delete;

    // Registered colliders are alive: the world drops their state when they leave.
    Collider& Component() const { return *collider_.Unchecked(); }
    const Ref<Collider>& ComponentRef() const { return collider_; }

    // Builds the shape from the collider's current fields and lossy scale. The previous shape goes
    // to `retired`: a body's compound may still point at it until that body is rebuilt.
    void BuildShape(std::vector<std::unique_ptr<btCollisionShape>>& retired);
    // Whether the shape must be (re)built: never built, or a field it depends on, its centre, the
    // trigger flag or the node's scale changed since.
    bool NeedsShape() const { return !built_ || FieldsOutdated() || ScaleOutdated(); }
    bool FieldsOutdated() const;
    bool ScaleOutdated() const;
    // Hands the shape to `retired` (a body's compound may still point at it).
    void RetireShape(std::vector<std::unique_ptr<btCollisionShape>>& retired);
    btCollisionShape* Shape() const { return shape_.get(); }
    bool IsTrigger() const { return trigger_; }

    // A collision object of its own, at the collider's current placement (or, for the trigger of a
    // body, at the body's). Nothing happens without a shape.
    void AddObject(btDiscreteDynamicsWorld& world, int group);
    void RemoveObject(btDiscreteDynamicsWorld& world);
    btCollisionObject* Object() const { return object_.get(); }
    void PlaceObject(Vec3 position, Quat rotation);

    // Measures the placement of the shape in the frame of the body's node; true when it moved.
    bool MeasureLocalPlacement();

    // The collider behind a collision object, or behind one child of a body's compound.
    static ColliderState* Of(const btCollisionObject& object, int childIndex);
    // The body a collision object belongs to: its own, or a trigger's; nullptr for static ones.
    static const BodyState* OwnerOf(const btCollisionObject& object);

    BodyState* body = nullptr; // the body it moves with; nullptr for a static collider
    bool attached = false;     // built into the world (as a static, a trigger or a part of a body)
    Vec3 localPosition;        // placement in the body node's frame, metres
    Quat localRotation;
    std::uint32_t queryStamp = 0; // the last overlap query that reported it
    std::size_t slot = 0;         // index in the world's list

    // The pair filter's last answer for this side of a trigger pair (whether an entry reaches a
    // listener), with what it was read from: it holds until a component joins or leaves an object of
    // the scene (its components stamp), the collider moves to another body or changes its trigger flag.
    struct TriggerHearing {
        std::uint64_t stamp = 0; // 0: never asked (scenes count from 1)
        const BodyState* body = nullptr;
        bool trigger = false;
        bool hears = false;
    };
    mutable TriggerHearing hearing;

private:
    Ref<Collider> collider_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    // The fields the shape was built from.
    Vec3 scale_;
    Vec3 center_;
    std::uint64_t signature_ = 0;
    bool trigger_ = false;
    bool built_ = false;
};

} // namespace engine
