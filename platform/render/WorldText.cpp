#include "platform/render/WorldText.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(WorldText)

} // namespace engine
