/*
 * Keeps a component's enabled flag and passes its activation and routines on to the scene that
 * owns them. Without an owner or a scene, changes stay local and stop requests do nothing.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::GetName() const {
    return owner_ ? owner_->GetName() : Object::GetName();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* scene = owner_ ? owner_->GetScene() : nullptr;
    // The flag is already changed, but the scene hears of it only for an awoken component on an
    // active object.
    if (!scene || !owner_->activeInHierarchy() || !awoken_) return;
    if (enabled)
        scene->ActivateComponent(*this);
    else
        scene->DeactivateComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->InWorld() && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(TimedRoutine routine) {
    // The component's own enabled flag is not checked, so a disabled component on an active object
    // can start routines.
    if (!owner_ || !owner_->InWorld() || !owner_->activeInHierarchy()) {
        Debug::LogError("Routine could not be started because the object " + GetName() + " is inactive",
                        this);
        return {};
    }
    return owner_->GetScene()->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (owner_ && owner_->GetScene() && handle) owner_->GetScene()->StopRoutine(*this, handle);
}

void Component::StopAllRoutines() {
    // The count spares the scene a call when no routine is running.
    if (owner_ && owner_->GetScene() && routineCount_ > 0) owner_->GetScene()->StopAllRoutines(*this);
}

} // namespace engine
