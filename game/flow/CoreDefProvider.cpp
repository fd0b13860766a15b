/*
 * Holds the RF_OBJECT_IMPL that goes with RF_OBJECT in the class.
 */
#include "game/flow/CoreDefProvider.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(CoreDefProvider)
