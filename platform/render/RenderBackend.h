#pragma once

#include <cstddef>

#include "platform/render/DrawList2D.h"

namespace engine {

struct RenderFrame;

// What turns a prepared frame into pixels: the GL back end, or nothing at all for headless runs.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False: the renderer skips its frames entirely and never looks at the scene.
    virtual bool Draws() const = 0;
    virtual void Draw(const RenderFrame& frame) = 0;
    // The pixels of the last frame drawn, rows from the top; false when the back end has none.
    virtual bool ReadPixels(TextureImage& out) {
        (void)out;
        return false;
    }
    // Draw calls the last Draw issued.
    virtual std::size_t DrawCalls() const { return 0; }
};

} // namespace engine
