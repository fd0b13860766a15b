#pragma once

#include <array>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace engine {

// The shapes the renderer builds itself, each about one unit across and centred on the node (the capsule
// is two units tall; see PrimitiveMeshes for every size).
enum class PrimitiveMesh { None, Box, Cylinder, Sphere, Capsule, Disc, Cone };

template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::array<EnumEntry, 7> entries{
        {{"None", 0}, {"Box", 1}, {"Cylinder", 2}, {"Sphere", 3}, {"Capsule", 4}, {"Disc", 5}, {"Cone", 6}}};
};

// Draws a mesh at its node with one material: a primitive, or a loaded mesh when meshAsset is set.
// Disabling the component hides it.
class MeshRenderer : public Component {
    RF_OBJECT(MeshRenderer)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("mesh", mesh);
        v("meshAsset", meshAsset);
        v("material", material);
        v("castShadow", castShadow);
    }

    PrimitiveMesh mesh = PrimitiveMesh::None;
    std::string meshAsset; // asset path of a loaded mesh; takes the place of `mesh` when set
    Ref<Material> material;
    bool castShadow = true;

    // Where it draws among blended draws (see SortingLayers); set by code, never loaded. An unknown
    // layer name logs a warning and keeps the layer it had.
    void SetSortingLayer(std::string_view layerName);
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int SortingLayerIndex() const { return sortingLayer_; }
    std::string_view SortingLayerName() const {
        return SortingLayers::kNames[static_cast<std::size_t>(sortingLayer_)];
    }
    int SortingOrder() const { return sortingOrder_; }

    // Joins and leaves the renderer's list of what it draws.
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingLayer_ = SortingLayers::kDefault;
    int sortingOrder_ = 0;
};

} // namespace engine
