#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TimedRoutine.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

class SceneObject;
class SceneNode;
class Scene;
class Collider;
struct Collision;

// Base of everything attached to a scene object. The lifecycle hooks are called by the scene
// in the documented frame order, only for objects that live in the world (never for templates).
class Component : public Object {
public:
    static constexpr const char* StaticTypeName = "Component";

    Component() = default;
    ~Component() override;

    template <class V>
    void Fields(V&) {}

    SceneObject& GetSceneObject() const { return *owner_; }
    // Read all over every frame, so kept at hand rather than asked of the object.
    SceneNode& Node() const { return *node_; }
    const std::string& GetName() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Runs the routine at once up to its first wait. An inactive object cannot start routines:
    // an error is logged and the handle is empty.
    RoutineHandle StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    SceneNode* node_ = nullptr; // the owner's node
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool destroying_ = false;
    int routineCount_ = 0;
    std::size_t liveIndex_ = SIZE_MAX; // slot in the scene's list of awoken components
    // Slot in the scene's list of each frame hook its class overrides.
    std::array<std::size_t, kFrameHookCount> hookIndex_{SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

} // namespace engine

// Scene objects complete the component look-ups declared above.
#include "platform/scene/SceneObject.h"
