/*
 * Pushes both sorting fields to the mesh renderer together. The setters store first because Apply
 * reads the fields.
 */
#include "toolkit/Effects/SortingLayer.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(SortingLayer)

void SortingLayer::SetSortingLayerName(std::string name) {
    SortingLayerName = std::move(name);
    Apply();
}

void SortingLayer::SetSortingOrder(int order) {
    SortingOrder = order;
    Apply();
}

void SortingLayer::Apply() {
    const engine::Ref<engine::MeshRenderer> renderer = GetComponent<engine::MeshRenderer>();
    // Without a live renderer the values just stay in the fields until the next Apply.
    if (!renderer.alive()) return;
    renderer->SetSortingLayer(SortingLayerName);
    renderer->SetSortingOrder(SortingOrder);
}

} // namespace Toolkit
