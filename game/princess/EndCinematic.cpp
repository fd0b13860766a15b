/*
 * Supplies the type information of EndCinematic, a component without fields.
 */
#include "game/princess/EndCinematic.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(EndCinematic)
