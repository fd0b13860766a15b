#pragma once

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "platform/render/ContentTextures.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"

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

    void SetContentRoot(std::filesystem::path root) { textures_.SetRoot(std::move(root)); }
    // The frame's draws; the reference stays valid, and is rewritten by the next Build.
    const RenderFrame& Build(int width, int height);
    const RenderFrame& Frame() const { return frame_; }

private:
    MeshBatch& BatchFor(RenderFrame& frame, MeshShape shape, Shading shading, const Material* material,
                        std::uint32_t texture = 0);
    void AddMesh(RenderFrame& frame, const MeshRenderer& renderer, float swell);
    void AddShadow(RenderFrame& frame, const Mat4& model);
    void AddSprites(RenderFrame& frame);
    void AddParticles(RenderFrame& frame, const ParticleSystem& system);
    void AddTexts(RenderFrame& frame);
    void AddText(RenderFrame& frame, const WorldText& text, const FontAtlas& font);
    void AddUi(RenderFrame& frame);

    RenderFrame frame_;
    std::unordered_map<std::uint64_t, std::uint32_t> batchByKey_; // index in frame_.batches
    ContentTextures textures_;
    DrawList2D lineScratch_; // one line of world text, before it is placed in the world
};

} // namespace engine
