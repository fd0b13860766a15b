#pragma once

#include "platform/render/RenderBackend.h"

namespace engine {

// The headless back end: draws nothing, so the renderer does no work either.
class NullRenderBackend final : public RenderBackend {
public:
    bool Draws() const override { return false; }
    void Draw(const RenderFrame&) override {}
};

} // namespace engine
