/*
 * Keeps an enabled sprite in its scene's sprite list; OnEnable and OnDisable must reach the same
 * scene for the removal to work.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(SpriteRenderer)

void SpriteRenderer::OnEnable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Sprites().Add(*this);
}

void SpriteRenderer::OnDisable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Sprites().Remove(*this);
}

} // namespace engine
