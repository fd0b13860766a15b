/*
 * Holds only the type's RF_OBJECT_IMPL; the members are defined in the header.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiGraphic)

} // namespace engine
