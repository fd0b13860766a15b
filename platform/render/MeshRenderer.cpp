#include "platform/render/MeshRenderer.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(MeshRenderer)

} // namespace engine
