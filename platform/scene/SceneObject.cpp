/*
 * Keeps an object's components, active flags and scene pointer consistent as its hierarchy
 * changes. In a scene, adding a component or switching activity leads to the scene's activation
 * calls; outside one, only data and flags change. SetActive first collects every object whose
 * effective state flips, then notifies their components. The detached functions build and split
 * hierarchies without running hooks, and RecomputeActiveFlags brings the flags up to date
 * afterwards.
 */
#include "platform/scene/SceneObject.h"

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <stdexcept>

namespace engine {

RF_OBJECT_IMPL(SceneObject)

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and node are set before activation, because hooks run from there may already use them.
    c.owner_ = this;
    c.node_ = &node_;
    components_.push_back(std::move(component));
    if (scene_) scene_->ComponentsChanged();
    if (scene_ && activeInHierarchy_) scene_->ActivateComponent(c);
    return c;
}

void SceneObject::RemoveComponent(const Component& component) {
    // Erasing frees the component, so the caller's reference is dangling from here on.
    std::erase_if(components_, [&](const auto& p) { return p.get() == &component; });
    if (scene_) scene_->ComponentsChanged();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// The whole subtree's flags change first, then the hooks run object by object, this object before
// its children: an Awake that searches its children already finds them active. Hooks may change the
// hierarchy or destroy objects, so objects are held by handle and re-checked before each call.
void SceneObject::RefreshActiveInHierarchy() {
    std::vector<ObjectHandle> changed;
    CollectActivityChanges(changed);
    // Outside a scene the new flags are all that is needed.
    if (!scene_) return;
    for (const ObjectHandle handle : changed) {
        auto* o = static_cast<SceneObject*>(Object::Resolve(handle));
        if (!o || !o->scene_) continue;
        // Indexed, with the size read each time: a hook may add components and so reallocate the
        // vector.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (o->activeInHierarchy_)
                o->scene_->ActivateComponent(c);
            else
                o->scene_->DeactivateComponent(c);
        }
    }
}

void SceneObject::CollectActivityChanges(std::vector<ObjectHandle>& changed) {
    const SceneNode* parent = node_.Parent();
    const bool now = activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
    // Descendants depend on this object only through this flag, so an unchanged flag ends the
    // walk. Switching off a parent thus passes over a child that was already inactive by itself.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(Handle());
    for (std::size_t i = 0; i < node_.ChildCount(); ++i)
        node_.Child(i).GetSceneObject().CollectActivityChanges(changed);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (std::size_t i = 0; i < node_.ChildCount(); ++i)
        node_.Child(i).GetSceneObject().SetSceneRecursive(scene);
}

void SceneObject::AdoptDetached(std::unique_ptr<SceneObject> child) {
    if (scene_ || child->scene_) throw std::logic_error("AdoptDetached is for hierarchies outside the world");
    child->node_.parent_ = &node_;
    // The cached world values were computed without this parent. The activity flags are not
    // touched here.
    child->node_.MarkWorldDirty();
    node_.children_.push_back(std::move(child));
}

std::vector<std::unique_ptr<SceneObject>> SceneObject::ReleaseDetachedChildren() {
    if (scene_) throw std::logic_error("ReleaseDetachedChildren is for hierarchies outside the world");
    std::vector<std::unique_ptr<SceneObject>> children = std::move(node_.children_);
    node_.children_.clear();
    for (const auto& child : children) {
        child->node_.parent_ = nullptr;
        child->node_.MarkWorldDirty();
    }
    return children;
}

void SceneObject::RecomputeActiveFlags() {
    const SceneNode* parent = node_.Parent();
    // The parent's flag must already be right, hence parent before children. Unlike
    // CollectActivityChanges this visits the whole subtree, as flags below may be stale even where
    // this one is not.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
    for (std::size_t i = 0; i < node_.ChildCount(); ++i)
        node_.Child(i).GetSceneObject().RecomputeActiveFlags();
}

// Takes one name per pass: "Body/Mover" looks for "Body", then "Mover" below it. Among children of
// the same name the first wins, and the others are not tried if the rest of the path fails there.
// An empty path returns this object.
SceneObject* SceneObject::FindChild(std::string_view path) {
    SceneObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (std::size_t i = 0; i < current->node_.ChildCount(); ++i) {
            SceneObject& child = current->node_.Child(i).GetSceneObject();
            if (child.name_ == name) {
                next = &child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

} // namespace engine
