#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

// Content images by asset path ("textures/Crate"), read once into the TextureRegistry.
class ContentTextures {
public:
    void SetRoot(std::filesystem::path contentRoot) { root_ = std::move(contentRoot); }
    // The registry id of the image: the path as given, or with .png or .jpg added. 0 (white) when it
    // cannot be read; a warning names the path once.
    std::uint32_t Find(const std::string& assetPath);

private:
    std::uint32_t Load(const std::string& assetPath) const;

    std::filesystem::path root_ = "content";
    std::unordered_map<std::string, std::uint32_t> ids_;
};

} // namespace engine
