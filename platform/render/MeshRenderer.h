#pragma once

#include <array>
#include <string>

#include "platform/render/Material.h"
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

    // Joins and leaves the renderer's list of what it draws.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
