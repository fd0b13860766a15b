/*
 * Passes a trigger name on to the animator; without a live one it is dropped.
 */
#include "toolkit/Effects/FXCamAnimator.h"

#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(FXCamAnimator)

void FXCamAnimator::Trigger(const std::string& trigger) {
    if (animator.alive()) animator->SetTrigger(trigger);
}

} // namespace Toolkit
