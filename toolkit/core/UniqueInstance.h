#pragma once

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/core/UniqueInstances.h"

#include <string>

namespace Toolkit {

// Base of a scene component of which the scene is expected to hold exactly one, reachable from any
// code through the static Instance() (the slot of the current scene). T is the concrete subclass itself
// (CRTP):
//
//     class PoolsManager final : public UniqueInstance<PoolsManager> { ... };
//
// The creation hook (Awake) registers the component and then runs AwakeInstance(); subclasses put
// their creation-time set-up in AwakeInstance() and cannot override Awake.
template <class T>
class UniqueInstance : public engine::Component {
public:
    // The current scene's registered component of type T, or an empty ref before the first one was
    // created. The liveness test is not applied: a destroyed component stays readable (and fails
    // alive()) until a later component replaces it, so callers that may outlive the scene test
    // Instance().alive().
    static engine::Ref<T> Instance() {
        engine::Scene* scene = engine::Scene::Current();
        return scene ? UniqueInstances::Of(*scene).Slot<T>() : engine::Ref<T>();
    }

    // Registration in the component's own scene: a second live component of type T logs a warning and
    // leaves the slot alone; an empty slot or one holding a destroyed component takes this one. Both
    // cases run AwakeInstance.
    void Awake() final {
        engine::Ref<T>& instance = UniqueInstances::Of(*GetSceneObject().GetScene()).template Slot<T>();
        if (instance.alive())
            engine::Debug::LogWarning("There is more than one instance of type " +
                                      engine::QualifiedTypeName<T>());
        else
            instance = engine::Ref<T>(static_cast<T*>(this));
        AwakeInstance();
    }

    // Creation-time set-up of the subclass; the base does nothing.
    virtual void AwakeInstance() {}
};

} // namespace Toolkit
