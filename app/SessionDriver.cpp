/*
 * Supplies the implementation half of the RF_OBJECT declaration in SessionDriver's class.
 */
#include "app/SessionDriver.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(SessionDriver)
