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
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (scene_ && activeInHierarchy_) scene_->ActivateComponent(c);
    return c;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Runs the hooks of this object before those of its children, on both activation and deactivation.
// Hooks may change the hierarchy, so the walk indexes and re-checks at each step.
void SceneObject::RefreshActiveInHierarchy() {
    const SceneNode* parent = node_.Parent();
    const bool now = activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now)
                scene_->ActivateComponent(c);
            else
                scene_->DeactivateComponent(c);
            if (activeInHierarchy_ != now)
                return; // a hook flipped the object again; that call finished the walk
        }
    }
    for (std::size_t i = 0; i < node_.ChildCount(); ++i)
        node_.Child(i).GetSceneObject().RefreshActiveInHierarchy();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (std::size_t i = 0; i < node_.ChildCount(); ++i)
        node_.Child(i).GetSceneObject().SetSceneRecursive(scene);
}

void SceneObject::AdoptDetached(std::unique_ptr<SceneObject> child) {
    if (scene_ || child->scene_) throw std::logic_error("AdoptDetached is for hierarchies outside the world");
    child->node_.parent_ = &node_;
    child->node_.MarkWorldDirty();
    node_.children_.push_back(std::move(child));
}

void SceneObject::RecomputeActiveFlags() {
    const SceneNode* parent = node_.Parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->GetSceneObject().activeInHierarchy_);
    for (std::size_t i = 0; i < node_.ChildCount(); ++i)
        node_.Child(i).GetSceneObject().RecomputeActiveFlags();
}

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
