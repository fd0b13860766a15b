/*
 * Counts the delay down on each update and releases the object once nothing is left; Start and
 * OnReset both arm the timer.
 */
#include "toolkit/Effects/DelayedDestroy.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Pooling/PoolsManager.h"

namespace Toolkit {

RF_OBJECT_IMPL(DelayedDestroy)

void DelayedDestroy::Start() {
    remainingDelay = delay;
}

void DelayedDestroy::OnReset() {
    remainingDelay = delay;
}

void DelayedDestroy::Update() {
    remainingDelay -= unscaledTime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    // With a delay of 0 this already holds on the first update.
    if (remainingDelay <= 0) Pooling::PoolsManager::ReleaseObject(GetSceneObject());
}

} // namespace Toolkit
