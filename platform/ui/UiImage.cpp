#include "platform/ui/UiImage.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiImage)

} // namespace engine
