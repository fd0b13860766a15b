#pragma once

#include <cstddef>
#include <memory>

#include "platform/render/RenderBackend.h"

namespace engine {

// Draws frames with OpenGL 3.3 core: one instanced draw per batch (the lit meshes, then the blob
// shadows, blended meshes, sprites and particles), then world text, then the UI over everything.
// Textures of the TextureRegistry are uploaded on first use and again when their version changes.
class GlRenderBackend final : public RenderBackend {
public:
    // How much wider blend shape 0 at full weight makes a mesh at its middle (0.6: 60 %).
    static constexpr float kMaxSwell = 0.6f;

    // Needs a window's GL 3.3 context current on this thread; throws std::runtime_error when the
    // shaders do not build.
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    bool Draws() const override { return true; }
    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(TextureImage& out) override;
    std::size_t DrawCalls() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
