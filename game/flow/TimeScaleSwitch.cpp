/*
 * Sets the engine-wide time scale to 0 or 1; Thaw does not restore a scale set before Freeze.
 */
#include "game/flow/TimeScaleSwitch.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(TimeScaleSwitch)

void TimeScaleSwitch::Freeze() {
    engine::Time::SetTimeScale(0);
    frozen_ = true;
}

void TimeScaleSwitch::Thaw() {
    engine::Time::SetTimeScale(1);
    frozen_ = false;
}

void TimeScaleSwitch::OnDestroy() {
    if (frozen_) Thaw();
}
