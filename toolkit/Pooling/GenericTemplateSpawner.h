#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/Pooling/PooledObjectListener.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <vector>

namespace Toolkit::Pooling {

// Spawns every TemplateSpawner of root's active subtree (root's own first); see
// GenericTemplateSpawner::RecursiveSpawn. Defined with TemplateSpawner.
void RecursiveSpawnTemplates(engine::SceneObject& root);

// Keeps one instance of `template_` as a child of its own node, spawned through the pools when the
// component is created. As a listener of a pooled ancestor it drops the child when that object is
// parked (OnRelease) and spawns a fresh one when it is handed out again (OnReset). T is the
// component type the template is known by (engine::SceneObject for any template).
template <class T>
class GenericTemplateSpawner : public engine::Component, public PooledObjectListener {
public:
    template <class V>
    void Fields(V& v) {
        v("template", template_);
    }

    engine::Ref<T> template_; // what the spawner instantiates (editor)
    engine::Ref<T> instance;  // the child it currently holds; runtime-only, set by Spawn

    void Awake() override { Spawn(); }

    // Replaces the child by a new instance of the template, placed at the node's origin with no
    // rotation and unit scale, and active. Does nothing without a live template.
    void Spawn() {
        if (!template_.alive()) return;
        Clean();
        instance = PoolsManager::InstantiateTemplate(template_, &Node());
        engine::SceneObject& object = detail::ObjectOf(*instance);
        engine::SceneNode& node = object.Node();
        node.SetLocalPosition(engine::Vec3::Zero());
        node.SetLocalRotation(engine::Quat::Identity());
        node.SetLocalScale(engine::Vec3::One());
        object.SetActive(true);
        OnSpawned();
    }

    // Releases the held instance (when it is still a child of this node) and then every direct
    // child present when this step starts: pooled ones go back to their pools, others are destroyed.
    void Clean() {
        if (T* held = instance.TryGet(); held && held->Node().Parent() == &Node()) {
            PoolsManager::ReleaseObject(detail::ObjectOf(*held));
            instance.Reset();
        }
        std::vector<engine::Ref<engine::SceneObject>> children;
        const engine::SceneNode& node = Node();
        children.reserve(node.ChildCount());
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            children.emplace_back(node.Child(i).GetSceneObject());
        for (const engine::Ref<engine::SceneObject>& child : children)
            if (engine::SceneObject* c = child.TryGet()) PoolsManager::ReleaseObject(*c);
    }

    void OnRelease() override { Clean(); }
    void OnReset() override { Spawn(); }
    // Called at the end of every Spawn; empty here, for subclasses.
    virtual void OnSpawned() {}

    void RecursiveSpawn() { RecursiveSpawn(GetSceneObject()); }
    // Spawns root's TemplateSpawner, then, for every TemplateSpawner on the active objects of root's
    // subtree that is not on root itself, the same recursively on that spawner's object.
    static void RecursiveSpawn(engine::SceneObject& root) { RecursiveSpawnTemplates(root); }
};

} // namespace Toolkit::Pooling
