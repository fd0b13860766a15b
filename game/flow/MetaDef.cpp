/*
 * Implements the object type of a definition asset that adds no fields.
 */
#include "game/flow/MetaDef.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(MetaDef)
