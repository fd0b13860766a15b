/*
 * Enters a mesh renderer in its scene's render world while it is enabled, and resolves sorting
 * layer names to indices.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(MeshRenderer)

void MeshRenderer::SetSortingLayer(std::string_view layerName) {
    const int index = SortingLayers::IndexOf(layerName);
    // A negative index must not be stored: SortingLayerName uses the value to index the name
    // table.
    if (index < 0) {
        Debug::LogWarning("no sorting layer named \"" + std::string(layerName) + "\"", this);
        return;
    }
    sortingLayer_ = index;
}

void MeshRenderer::OnEnable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Meshes().Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Meshes().Remove(*this);
}

} // namespace engine
