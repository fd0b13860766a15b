#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// The textures the UI draws besides text: sprites read from the content folder, and the generated
// disc whose quarters round the corners of plain images. All live in the TextureRegistry.
class UiTextures {
public:
    // The folder sprite paths are relative to; the content database sets its own when it opens.
    static void SetContentRoot(std::filesystem::path root);
    // The texture of a sprite image (PNG or JPEG), read once. 0 (plain white), after one warning,
    // when it cannot be read.
    static std::uint32_t Load(std::string_view spritePath);
    // A white disc with smooth edges filling its square texture.
    static std::uint32_t RoundedCorner();
};

} // namespace engine
