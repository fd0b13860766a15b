/*
 * Implements the progression asset's object type, with Section's full definition included.
 */
#include "game/flow/ProgressionDef.h"

#include "game/level/Section.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(ProgressionDef)
