#include "game/flow/ProgressionDef.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(ProgressionDef)
