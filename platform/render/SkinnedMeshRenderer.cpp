/*
 * Stores blend shape weights by slot and keeps the component in its scene's skinned mesh list
 * while it is enabled.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

#include <string>

namespace engine {

RF_OBJECT_IMPL(SkinnedMeshRenderer)

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Checked before the cast below, which would turn -1 into a huge array position.
    if (!ValidIndex(index)) {
        Debug::LogError("Blend shape index " + std::to_string(index) + " is out of range.", this);
        return;
    }
    weights_[static_cast<std::size_t>(index)] = Mathf::Clamp(weight, 0.0f, 100.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return ValidIndex(index) ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::OnEnable() {
    // The base class's OnEnable is not called, so this adds the component to the skinned list
    // alone.
    RenderWorld::Of(*GetSceneObject().GetScene()).SkinnedMeshes().Add(*this);
}

void SkinnedMeshRenderer::OnDisable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).SkinnedMeshes().Remove(*this);
}

} // namespace engine
