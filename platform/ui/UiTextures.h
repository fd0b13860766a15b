#pragma once

#include <cstdint>

namespace engine {

// The textures the UI makes for itself: the generated disc whose quarters round the corners of plain
// images. Sprites are images of the content, assets of its database (Texture).
class UiTextures {
public:
    // A white disc with smooth edges filling its square texture, made once for the process.
    static std::uint32_t RoundedCorner();
};

} // namespace engine
