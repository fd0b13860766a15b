#include "platform/render/SpriteRenderer.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(SpriteRenderer)

} // namespace engine
