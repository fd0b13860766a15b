/*
 * Registers UiText with the object system; drawing happens in UiRenderer.
 */
#include "platform/ui/UiText.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiText)

} // namespace engine
