#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

class Scene;

// An object of the scene: a name, an active flag, one node and an ordered list of components.
// Objects in a Scene live in the world; objects outside any scene are templates, whose
// components never run.
class SceneObject final : public Object {
    RF_OBJECT(SceneObject)

public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    template <class V>
    void Fields(V&) {}

    const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active and every ancestor active (for templates: the same test on the template's own flags).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneNode& Node() { return node_; }
    const SceneNode& Node() const { return node_; }
    Scene* GetScene() const { return scene_; }
    bool InWorld() const { return scene_ != nullptr; }

    // Adds a component; in the world, Awake and OnEnable run at once when the object is active.
    template <class T>
    Ref<T> AddComponent() {
        return Ref<T>(static_cast<T*>(&AddComponent(std::make_unique<T>())));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
        return {};
    }
    template <class T>
    void GetComponents(std::vector<Ref<T>>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object first; inactive objects (and their subtrees) only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Finds a descendant by a path of child names ("Body/Mover"); nullptr when missing.
    SceneObject* FindChild(std::string_view path);

    // Building hierarchies outside the world (loading, cloning): takes child as the last child,
    // and recomputes the active-in-hierarchy flags of the subtree without running any hook.
    void AdoptDetached(std::unique_ptr<SceneObject> child);
    void RecomputeActiveFlags();
    // The same outside the world: hands over every child, in order, leaving none.
    std::vector<std::unique_ptr<SceneObject>> ReleaseDetachedChildren();

private:
    friend class Scene;
    friend class SceneNode;

    // Visits this object and its descendants depth first; `includeInactive` false skips inactive subtrees.
    template <class F>
    bool Walk(F&& f, bool includeInactive) const;

    void RefreshActiveInHierarchy();
    // Frees the component (its scene has already torn it down).
    void RemoveComponent(const Component& component);
    void CollectActivityChanges(std::vector<ObjectHandle>& changed);
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;
    SceneNode node_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class F>
bool SceneObject::Walk(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    if (f(*this)) return true;
    for (std::size_t i = 0; i < node_.ChildCount(); ++i)
        if (node_.Child(i).GetSceneObject().Walk(f, includeInactive)) return true;
    return false;
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
    Ref<T> found;
    Walk(
        [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found.IsSet();
        },
        includeInactive);
    return found;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
    Walk(
        [&](const SceneObject& o) {
            o.GetComponents(out);
            return false;
        },
        includeInactive);
}

template <class T>
Ref<T> SceneObject::GetComponentInParent() const {
    for (const SceneNode* n = &node_; n; n = n->Parent())
        if (Ref<T> c = n->GetSceneObject().GetComponent<T>(); c.IsSet()) return c;
    return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

} // namespace engine
