#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(MeshRenderer)

void MeshRenderer::OnEnable() {
    RenderRegistry::Meshes().Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Meshes().Remove(*this);
}

} // namespace engine
