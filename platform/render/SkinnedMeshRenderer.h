#pragma once

#include <array>

#include "platform/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose mesh bends by blend shapes: each slot's weight, 0 (none) to 100 (full shape),
// moves the vertices towards that shape.
class SkinnedMeshRenderer : public MeshRenderer {
    RF_OBJECT(SkinnedMeshRenderer)

public:
    static constexpr int kBlendShapeSlots = 8;

    template <class V>
    void Fields(V& v) {
        MeshRenderer::Fields(v);
    }

    // Weights are clamped to 0..100; an index outside the slots is reported and ignored.
    void SetBlendShapeWeight(int index, float weight);
    // 0 for an index outside the slots.
    float GetBlendShapeWeight(int index) const;

    // Skinned meshes keep a list of their own: the renderer reads their weights.
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool ValidIndex(int index) { return index >= 0 && index < kBlendShapeSlots; }

    std::array<float, kBlendShapeSlots> weights_{};
};

} // namespace engine
