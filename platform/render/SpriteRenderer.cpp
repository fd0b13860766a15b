#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(SpriteRenderer)

void SpriteRenderer::OnEnable() {
    RenderRegistry::Sprites().Add(*this);
}

void SpriteRenderer::OnDisable() {
    RenderRegistry::Sprites().Remove(*this);
}

} // namespace engine
