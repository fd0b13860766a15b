/*
 * Supplies the type information of SampleTarget, which adds no behaviour itself.
 */
#include "game/level/SampleTarget.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(SampleTarget)
