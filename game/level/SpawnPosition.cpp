/*
 * Supplies the type information of SpawnPosition, whose fields the header declares.
 */
#include "game/level/SpawnPosition.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(SpawnPosition)
