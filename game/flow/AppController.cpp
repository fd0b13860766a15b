#include "game/flow/AppController.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(AppController)
