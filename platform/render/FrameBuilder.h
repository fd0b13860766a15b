#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SortingLayers.h"

namespace engine {

class FontAtlas;
class Material;
class MeshRenderer;
class ParticleSystem;
class WorldText;

// Turns the registered renderers, the main camera and the UI canvases into one frame's batches. Each
// (mesh, look) pair has one batch that lives on from frame to frame, so once every pair has been seen
// a frame allocates nothing.
class FrameBuilder {
public:
    // Blob shadows: objects whose centre is below the ground or whose footprint is wider than this
    // cast none (floors, walls); the shadow fades out with the height above the ground.
    static constexpr float kShadowMaxFootprint = 4.0f; // world units
    static constexpr float kShadowFadeHeight = 8.0f;   // world units
    static constexpr float kShadowGroundY = 0.03f;     // just above floor marks
    static constexpr float kShadowAlpha = 0.35f;
    // The most particles one system draws.
    static constexpr int kMaxParticles = 256;

    // The frame's draws; the reference stays valid, and is rewritten by the next Build.
    const RenderFrame& Build(int width, int height);
    const RenderFrame& Frame() const { return frame_; }

private:
    struct Sorting {
        int layer = SortingLayers::kDefault;
        int order = 0;
    };
    struct BatchKey {
        std::uint64_t look = 0; // shape, shading, texture and material
        Sorting sorting;
        bool operator==(const BatchKey& o) const {
            return look == o.look && sorting.layer == o.sorting.layer && sorting.order == o.sorting.order;
        }
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& k) const {
            return std::hash<std::uint64_t>{}(
                k.look ^ (static_cast<std::uint64_t>(k.sorting.layer) << 56) ^
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.sorting.order)) << 20);
        }
    };

    MeshBatch& BatchFor(RenderFrame& frame, MeshShape shape, Shading shading, const Material* material,
                        std::uint32_t texture = 0) {
        return BatchFor(frame, shape, shading, material, texture, Sorting{SortingLayers::kDefault, 0});
    }
    MeshBatch& BatchFor(RenderFrame& frame, MeshShape shape, Shading shading, const Material* material,
                        std::uint32_t texture, Sorting sorting);
    void SortDraws(RenderFrame& frame);
    void AddMesh(RenderFrame& frame, const MeshRenderer& renderer, float swell);
    void AddShadow(RenderFrame& frame, const Mat4& model);
    void AddSprites(RenderFrame& frame);
    void AddParticles(RenderFrame& frame, const ParticleSystem& system);
    void AddTexts(RenderFrame& frame);
    void AddText(RenderFrame& frame, const WorldText& text, const FontAtlas& font);
    void AddUi(RenderFrame& frame);

    RenderFrame frame_;
    std::unordered_map<BatchKey, std::uint32_t, BatchKeyHash> batchByKey_; // index in frame_.batches
    DrawList2D lineScratch_; // one line of world text, before it is placed in the world
};

} // namespace engine
