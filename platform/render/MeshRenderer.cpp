#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(MeshRenderer)

void MeshRenderer::OnEnable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Meshes().Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Meshes().Remove(*this);
}

} // namespace engine
