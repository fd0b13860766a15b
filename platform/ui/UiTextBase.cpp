/*
 * Registers UiTextBase, the shared base of plain and rich texts.
 */
#include "platform/ui/UiTextBase.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiTextBase)

} // namespace engine
