/*
 * Defines UpdateHook's StaticType, which GetTypeInfo returns.
 */
#include "platform/scene/UpdateHook.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UpdateHook)

} // namespace engine
