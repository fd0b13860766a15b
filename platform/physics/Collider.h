#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;

// Base of the shapes of the physics world. A collider belongs to the body on its own object or on
// the nearest ancestor; without one it is static. A trigger reports entries instead of colliding.
class Collider : public Component {
public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("isTrigger", isTrigger);
        v("center", center);
    }

    bool isTrigger = false;
    Vec3 center; // offset of the shape in the object's own space

    // The body this collider moves with; empty for a static collider.
    Ref<PhysicsBody> AttachedBody() const;
    // Enabled on an active object of a scene, so part of its physics world.
    bool InPhysicsWorld() const { return inPhysicsWorld_; }

    // The shape's surface as world-space triangles, appended (navigation bakes read this).
    virtual void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;

    // The point of the shape nearest to position, in world space; position itself when it lies inside.
    // Read from the node's current placement.
    virtual Vec3 ClosestPoint(Vec3 position) const;

    // Where the shape sits in the world: the node's placement moved by `center`.
    Vec3 WorldCenter() const;
    Quat WorldRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // A digest of shape fields, for ShapeSignature.
    static std::uint64_t Digest(std::initializer_list<float> values);
    static std::uint64_t Digest(std::initializer_list<std::uint64_t> values);
    // Appends a capsule (a sphere when halfLength is 0) along `axis` (0, 1, 2 = X, Y, Z of rotation).
    static void AppendRoundTriangles(Vec3 centre, Quat rotation, int axis, float radius, float halfLength,
                                     std::vector<Vec3>& vertices, std::vector<int>& indices);
    // Appends the triangle of three vertices already appended, wound to face away from `inside`.
    static void AppendOutwardTriangle(int a, int b, int c, Vec3 inside, const std::vector<Vec3>& vertices,
                                      std::vector<int>& indices);

private:
    friend class PhysicsWorld;
    friend class ColliderState;

    // The shape for the physics world at the node's lossy scale; nullptr when there is nothing to
    // collide with (the shape then takes no part in contacts or queries).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const;
    // A digest of the fields the shape is built from: the world rebuilds the shape when it changes.
    virtual std::uint64_t ShapeSignature() const { return 0; }

    void LeavePhysicsWorld();

    bool inPhysicsWorld_ = false; // runtime: registered with the scene's physics world
};

} // namespace engine
