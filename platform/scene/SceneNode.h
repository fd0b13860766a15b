#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace engine {

class SceneObject;

// Placement of a scene object (position, rotation, scale) and its place in the hierarchy.
// A node owns the objects of its children; the hierarchy decides lifetime. World values are
// cached and recomputed lazily after a change above or at the node.
class SceneNode {
public:
    // Out of line, as is the destructor: the children's type is incomplete here.
    explicit SceneNode(SceneObject& owner);
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;
    ~SceneNode();

    SceneObject& GetSceneObject() const { return owner_; }
    SceneNode* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneNode& Child(std::size_t index) const;
    std::size_t SiblingIndex() const;
    bool IsChildOf(const SceneNode& ancestor) const; // true for itself too
    SceneNode& Root();

    // Moves the node under `parent` (nullptr: a root of its scene). worldPositionStays keeps the
    // world placement; otherwise the local values are kept.
    void SetParent(SceneNode* parent, bool worldPositionStays = true);

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat r);
    void SetLocalScale(Vec3 s);
    void SetLocalPositionAndRotation(Vec3 p, Quat r);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat r);
    void SetPositionAndRotation(Vec3 p, Quat r);

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(Rotation()) * world; }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

    // Set by every change of the world placement of this node (directly or through a parent);
    // cleared by whoever consumes it (the physics world syncing moved nodes).
    bool hasChanged = true;

private:
    friend class SceneObject;
    friend class Scene;

    void MarkWorldDirty();
    void UpdateWorld() const;
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);

    SceneObject& owner_;
    SceneNode* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};

    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
};

} // namespace engine
