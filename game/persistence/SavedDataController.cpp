/*
 * Supplies the type information of SavedDataController; its behaviour is inherited.
 */
#include "game/persistence/SavedDataController.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(SavedDataController)
