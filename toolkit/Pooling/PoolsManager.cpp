#include "toolkit/Pooling/PoolsManager.h"

#include "platform/scene/TypeInfoImpl.h"

#include <string>
#include <utility>

namespace Toolkit::Pooling {
namespace {

// The engine's ordinary deferred destruction in the world; outside it (a template or an object
// detached from any scene) nothing runs frames, so the object goes at once.
void DestroyObject(engine::SceneObject& object) {
    if (object.InWorld())
        engine::Scene::Destroy(object);
    else
        engine::Scene::DestroyImmediate(object);
}

// Restores a template's active flag when the cloning is over, also when it throws.
class ActiveFlagOverride {
public:
    ActiveFlagOverride(engine::SceneObject& object, bool active)
        : object_(object), previous_(object.activeSelf()) {
        if (previous_ != active) object_.SetActive(active);
    }
    ~ActiveFlagOverride() { object_.SetActive(previous_); }
    ActiveFlagOverride(const ActiveFlagOverride&) = delete;
    ActiveFlagOverride& operator=(const ActiveFlagOverride&) = delete;

private:
    engine::SceneObject& object_;
    bool previous_;
};

} // namespace

RF_OBJECT_IMPL(PoolsManager)

// ---- static entry points

void PoolsManager::ReleaseObject(engine::SceneObject& object) {
    const engine::Ref<PooledObject> pooled = object.GetComponent<PooledObject>();
    const engine::Ref<PoolsManager> manager = Instance();
    if (pooled.alive() && manager.alive() && pooled->PoolId() != -1)
        manager->ReleaseObject(*pooled);
    else
        DestroyObject(object);
}

void PoolsManager::ReleasePooledObject(PooledObject& object) {
    const engine::Ref<PoolsManager> manager = Instance();
    if (manager.alive() && object.PoolId() != -1)
        manager->ReleaseObject(object);
    else
        DestroyObject(object.GetSceneObject());
}

void PoolsManager::ReleaseAllPooledChildren(engine::SceneNode& parent) {
    const std::vector<engine::Ref<PooledObject>> all =
        parent.GetSceneObject().GetComponentsInChildren<PooledObject>(true);
    // A release may destroy objects further down the list (at once outside the world).
    for (const engine::Ref<PooledObject>& object : all)
        if (PooledObject* o = object.TryGet(); o && o->Used()) ReleasePooledObject(*o);
}

// An object destroyed during the wait needs no release any more.
engine::TimedRoutine PoolsManager::DelayReleaseObject(engine::Ref<engine::SceneObject> object, float delay) {
    co_await engine::WaitSeconds{delay};
    if (engine::SceneObject* o = object.TryGet()) ReleaseObject(*o);
}

// ---- set-up and look-ups

// A preload line whose template is missing is skipped: there is nothing to clone.
void PoolsManager::AwakeInstance() {
    pools.clear();
    poolOrder.clear();
    for (const PreloadTemplate& preload : preloadTemplates) {
        if (!preload.template_.alive()) continue;
        GrowPool(GetPoolFromTemplate(preload.template_), preload.template_, preload.preloadCount);
    }
}

int PoolsManager::GetTemplatePoolId(const PooledObject& template_) const {
    return template_.GetSceneObject().GetInstanceID();
}

Pool& PoolsManager::GetPoolFromTemplate(const engine::Ref<PooledObject>& template_) {
    const int key = GetTemplatePoolId(*template_);
    auto [it, created] = pools.try_emplace(key);
    if (created) {
        it->second.id = key;
        it->second.template_ = template_;
        poolOrder.push_back(key);
    }
    return it->second;
}

Pool* PoolsManager::GetPoolId(int poolId) {
    const auto it = pools.find(poolId);
    return it == pools.end() ? nullptr : &it->second;
}

engine::SceneNode* PoolsManager::ContainerNode() const {
    engine::SceneObject* container = poolsContainer.TryGet();
    return container ? &container->Node() : nullptr;
}

// ---- taking and cloning

engine::Ref<PooledObject> PoolsManager::GetObjectFromTemplate(const engine::Ref<PooledObject>& template_,
                                                              engine::SceneNode* parent,
                                                              engine::Vec3 position, engine::Quat rotation,
                                                              bool startActive) {
    Pool& pool = GetPoolFromTemplate(template_);
    // Instances destroyed directly while parked are dropped, never handed out.
    while (!pool.freeObjects.empty() && !pool.freeObjects.front().alive())
        pool.freeObjects.pop_front();

    engine::Ref<PooledObject> object;
    if (pool.freeObjects.empty()) {
        object = InstantiateObjectForPool(pool, template_, parent, startActive);
    } else {
        object = pool.freeObjects.front();
        pool.freeObjects.pop_front();
        pool.usedObjets.insert(object);
        object->Node().SetParent(parent, false);
    }
    object->Node().SetLocalPositionAndRotation(position, rotation);
    object->GetSceneObject().SetActive(startActive);
    object->Use();
    return object;
}

// The template's flag is switched to startActive for the cloning, so that the clone is born in the
// requested state: an inactive clone runs none of its creation hooks until it is activated.
engine::Ref<PooledObject> PoolsManager::InstantiateObjectForPool(Pool& pool,
                                                                 const engine::Ref<PooledObject>& template_,
                                                                 engine::SceneNode* parent,
                                                                 bool startActive) {
    // New clones are rare next to reuses: a good moment to forget instances destroyed while in use.
    std::erase_if(pool.usedObjets, [](const engine::Ref<PooledObject>& o) { return !o.alive(); });

    engine::Ref<PooledObject> clone;
    {
        ActiveFlagOverride born(template_->GetSceneObject(), startActive);
        clone = engine::Scene::Instantiate(*template_, parent);
    }
    clone->AddToPool(pool.id);
    clone->GetSceneObject().SetName(template_->GetSceneObject().GetName() + "_" +
                                    std::to_string(pool.totalObjectsCount));
    pool.usedObjets.insert(clone);
    ++pool.totalObjectsCount;
    return clone;
}

void PoolsManager::GrowPool(Pool& pool, const engine::Ref<PooledObject>& template_, int num) {
    for (int i = 0; i < num; ++i) {
        const engine::Ref<PooledObject> clone =
            InstantiateObjectForPool(pool, template_, ContainerNode(), false);
        ReleaseObject(*clone);
    }
}

// ---- releasing and clearing

void PoolsManager::ReleaseObject(PooledObject& object) {
    engine::SceneObject& sceneObject = object.GetSceneObject();
    if (!object.Used()) {
        engine::Debug::LogWarning("Releasing a non used object", &sceneObject);
        return;
    }
    Pool* pool = GetPoolId(object.PoolId());
    if (!pool) {
        engine::Debug::LogWarning("Releasing used object but no pool found", &sceneObject);
        return;
    }
    const engine::Ref<PooledObject> ref(object);
    pool->usedObjets.erase(ref);
    pool->freeObjects.push_back(ref);

    sceneObject.SetActive(false);
    object.Node().SetParent(ContainerNode(), false);
    object.Release();
}

// Pool ids go to -1 before the destruction so that PooledObject's warning stays silent. Entries of
// instances destroyed directly are skipped.
void PoolsManager::Clear() {
    auto destroy = [](const engine::Ref<PooledObject>& entry) {
        if (PooledObject* o = entry.TryGet()) {
            o->RemoveFromPool();
            DestroyObject(o->GetSceneObject());
        }
    };
    for (const int key : poolOrder) {
        Pool& pool = pools.at(key);
        // Emptied first: a destruction outside the world is immediate and must not meet live lists.
        const std::deque<engine::Ref<PooledObject>> freeObjects = std::exchange(pool.freeObjects, {});
        const std::unordered_set<engine::Ref<PooledObject>> usedObjets = std::exchange(pool.usedObjets, {});
        pool.totalObjectsCount = 0;
        for (const engine::Ref<PooledObject>& o : freeObjects)
            destroy(o);
        for (const engine::Ref<PooledObject>& o : usedObjets)
            destroy(o);
    }
}

void PoolsManager::SaveCurrentToPreloading() {
    preloadTemplates.clear();
    for (const int key : poolOrder) {
        const Pool& pool = pools.at(key);
        preloadTemplates.push_back(PreloadTemplate{pool.template_, pool.totalObjectsCount});
    }
}

} // namespace Toolkit::Pooling
