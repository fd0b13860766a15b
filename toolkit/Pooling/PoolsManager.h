#pragma once

#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TimedRoutine.h"
#include "toolkit/Pooling/Pool.h"
#include "toolkit/Pooling/PooledObject.h"
#include "toolkit/Pooling/PreloadTemplate.h"
#include "toolkit/core/UniqueInstance.h"

#include <concepts>
#include <unordered_map>
#include <vector>

namespace Toolkit::Pooling {

namespace detail {
// The scene object a template designates: a SceneObject itself, or a component's owner.
inline engine::SceneObject& ObjectOf(engine::SceneObject& o) {
    return o;
}
inline engine::SceneObject& ObjectOf(engine::Component& c) {
    return c.GetSceneObject();
}

// The T that stands for a scene object: the object itself, or its first component of type T.
template <class T>
engine::Ref<T> FindOn(engine::SceneObject& o) {
    if constexpr (std::same_as<T, engine::SceneObject>)
        return engine::Ref<engine::SceneObject>(o);
    else
        return o.GetComponent<T>();
}
} // namespace detail

// The scene's single pool manager (a UniqueInstance). A template whose root carries a PooledObject
// is pooled: instances are taken from its pool or cloned when none is free, and released instances
// are deactivated and parked under poolsContainer. Other code goes through the static operations,
// which fall back to plain cloning and destruction for templates that are not pooled and when no
// live manager exists.
class PoolsManager final : public UniqueInstance<PoolsManager> {
    RF_OBJECT(PoolsManager)

public:
    template <class V>
    void Fields(V& v) {
        v("poolsContainer", poolsContainer);
        v("preloadTemplates", preloadTemplates);
    }

    engine::Ref<engine::SceneObject> poolsContainer; // parent of every free pooled object (editor)
    std::vector<PreloadTemplate> preloadTemplates;   // created and parked at start (editor)
    // One pool per template, keyed by the identity number of the template's scene object. Built by
    // AwakeInstance; runtime-only. poolOrder keeps the keys in creation order.
    std::unordered_map<int, Pool> pools;
    std::vector<int> poolOrder;

    // ---- static entry points

    // An instance of `template_` under `parent` (nullptr: a scene root) at the given local position
    // and rotation, active or not. From the pool when the template is pooled and a manager is alive;
    // otherwise a plain clone, which keeps the name cloning gives it and pool id -1.
    template <class T>
    static engine::Ref<T> InstantiateTemplate(const engine::Ref<T>& template_, engine::SceneNode* parent,
                                              engine::Vec3 position = engine::Vec3::Zero(),
                                              engine::Quat rotation = engine::Quat::Identity(),
                                              bool startActive = false);
    // Releases any scene object: a managed pooled one goes back to its pool, any other is destroyed
    // (deferred in the world, at once outside it).
    static void ReleaseObject(engine::SceneObject& object);
    static void ReleasePooledObject(PooledObject& object);
    // Releases every used PooledObject on parent's object and its descendants, inactive ones
    // included, in depth-first order of a list taken before the first release.
    static void ReleaseAllPooledChildren(engine::SceneNode& parent);
    // Waits `delay` seconds of scaled time, then releases the object if it is still alive. The caller
    // starts the routine (Component::StartRoutine), which ties it to the caller's object.
    static engine::TimedRoutine DelayReleaseObject(engine::Ref<engine::SceneObject> object, float delay);

    // ---- instance operations

    void AwakeInstance() override;
    void OnDestroy() override { Clear(); }

    int GetTemplatePoolId(const PooledObject& template_) const;
    Pool& GetPoolFromTemplate(const engine::Ref<PooledObject>& template_);
    Pool* GetPoolId(int poolId);
    engine::Ref<PooledObject> GetObjectFromTemplate(const engine::Ref<PooledObject>& template_,
                                                    engine::SceneNode* parent, engine::Vec3 position,
                                                    engine::Quat rotation, bool startActive = false);
    engine::Ref<PooledObject> InstantiateObjectForPool(Pool& pool, const engine::Ref<PooledObject>& template_,
                                                       engine::SceneNode* parent, bool startActive = false);
    void GrowPool(Pool& pool, const engine::Ref<PooledObject>& template_, int num);
    void ReleaseObject(PooledObject& object);
    // Destroys every instance of every pool (pool ids set to -1 first, so no warning) and restarts
    // the numbering; the pool entries stay. Runs when the manager is destroyed.
    void Clear();
    // Authoring aid: the preload list becomes one line per pool with its totalObjectsCount.
    void SaveCurrentToPreloading();

private:
    engine::SceneNode* ContainerNode() const;
};

template <class T>
engine::Ref<T> PoolsManager::InstantiateTemplate(const engine::Ref<T>& template_, engine::SceneNode* parent,
                                                 engine::Vec3 position, engine::Quat rotation,
                                                 bool startActive) {
    engine::SceneObject& templateObject = detail::ObjectOf(*template_);
    if (const engine::Ref<PooledObject> pooled = templateObject.GetComponent<PooledObject>();
        pooled.alive()) {
        if (const engine::Ref<PoolsManager> manager = Instance(); manager.alive()) {
            const engine::Ref<PooledObject> object =
                manager->GetObjectFromTemplate(pooled, parent, position, rotation, startActive);
            return detail::FindOn<T>(object->GetSceneObject());
        }
        engine::Debug::LogWarning(
            "Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene");
    }
    engine::Ref<T> clone = engine::Scene::Instantiate(*template_, parent);
    engine::SceneObject& cloneObject = detail::ObjectOf(*clone);
    cloneObject.Node().SetLocalPositionAndRotation(position, rotation);
    cloneObject.SetActive(startActive);
    return clone;
}

} // namespace Toolkit::Pooling
