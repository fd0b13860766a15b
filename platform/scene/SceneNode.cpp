/*
 * Computes a node's world placement from its local values and its parent chain, and moves nodes
 * between parents. Setters store local values and mark the subtree dirty; world getters first run
 * UpdateWorld, which refreshes stale ancestors from the top down. World setters convert into the
 * parent's space and go through the local setters, so the local values stay the single source.
 * Re-parenting goes through the scene, because ownership of the object moves with it.
 */
#include "platform/scene/SceneNode.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

SceneNode::SceneNode(SceneObject& owner) : owner_(owner) {}

SceneNode::~SceneNode() = default;

SceneNode& SceneNode::Child(std::size_t index) const {
    if (index >= children_.size()) throw std::out_of_range("child index out of range");
    return children_[index]->Node();
}

// A linear search among the parent's children. A node without a parent gets 0, whatever its place
// among the roots.
std::size_t SceneNode::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &owner_) return i;
    return 0;
}

bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

SceneNode& SceneNode::Root() {
    SceneNode* n = this;
    while (n->parent_)
        n = n->parent_;
    return *n;
}

void SceneNode::SetParent(SceneNode* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Checked before anything is detached: a cycle would make objects own each other and the
    // parent walks endless. IsChildOf counts the node itself, so this also refuses a node as its
    // own parent.
    if (parent && parent->IsChildOf(*this))
        throw std::invalid_argument("a node cannot become its own descendant");
    Scene* scene = owner_.GetScene() ? owner_.GetScene() : (parent ? parent->owner_.GetScene() : nullptr);
    if (!scene) throw std::logic_error("re-parenting a template node outside of loading");

    // Read while the old parent is still linked; after Detach these values could no longer be
    // derived.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    std::unique_ptr<SceneObject> self = scene->Detach(owner_);
    scene->Attach(std::move(self), parent);
    if (worldPositionStays) {
        SetPositionAndRotation(position, rotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // Divides the parent's scale out: world scale 6 under a parent of scale 2 gives local 3. A
        // zero parent scale cannot be divided out, so the world value is kept as the local one.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                       safeDiv(scale.z, parentScale.z)});
    }
    // Needed when the local values were kept, since the same local values mean another world
    // placement under the new parent.
    MarkWorldDirty();
}

// Hands ownership to the caller and keeps the order of the remaining children; null when the
// object is not a child of this node.
std::unique_ptr<SceneObject> SceneNode::DetachChild(SceneObject& child) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->Node().parent_ = nullptr;
    return owned;
}

void SceneNode::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}
void SceneNode::SetLocalRotation(Quat r) {
    localRotation_ = r;
    MarkWorldDirty();
}
void SceneNode::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}
void SceneNode::SetLocalPositionAndRotation(Vec3 p, Quat r) {
    localPosition_ = p;
    localRotation_ = r;
    MarkWorldDirty();
}

Vec3 SceneNode::Position() const {
    UpdateWorld();
    return worldPosition_;
}
Quat SceneNode::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}
Vec3 SceneNode::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void SceneNode::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void SceneNode::SetRotation(Quat r) {
    // UpdateWorld computes world as parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quat::Inverse(parent_->Rotation()) * r : r);
}

void SceneNode::SetPositionAndRotation(Vec3 p, Quat r) {
    if (parent_)
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p),
                                    Quat::Inverse(parent_->Rotation()) * r);
    else
        SetLocalPositionAndRotation(p, r);
}

Vec3 SceneNode::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vec3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. With position x = 10,
// scale 2 and no rotation, world x = 14 gives (14 - 10) / 2 = 2. An axis of zero scale yields 0.
Vec3 SceneNode::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    const Vec3 unrotated = Quat::Inverse(worldRotation_) * (world - worldPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, worldScale_.x), safeDiv(unrotated.y, worldScale_.y),
            safeDiv(unrotated.z, worldScale_.z)};
}

void SceneNode::LookAt(Vec3 worldTarget, Vec3 up) {
    const Vec3 forward = worldTarget - Position();
    // A target at the node's own position gives no direction, so the rotation is left as it is.
    if (forward.SqrMagnitude() > 0) SetRotation(Quat::LookRotation(forward, up));
}

// A clean node has a clean parent, so a dirty node's subtree is dirty already: the walk stops there.
void SceneNode::MarkWorldDirty() {
    // Set before the early return, so a change to a node that is already dirty is still reported.
    hasChanged = true;
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : children_)
        child->Node().MarkWorldDirty();
}

void SceneNode::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        // The parent must be current before its cached values are used; the recursion ends at the
        // first clean ancestor or at the root.
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vec3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

} // namespace engine
