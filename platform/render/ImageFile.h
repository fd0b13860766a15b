#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/DrawList2D.h"

namespace engine {

// Image files to and from RGBA pixels with rows from the top (TextureImage), for content textures,
// screenshots and tests.
class ImageFile {
public:
    // PNG, JPEG, BMP or TGA, expanded to four channels. Nothing, with the reason in error, when the file
    // is missing or not an image.
    static std::optional<TextureImage> Load(const std::filesystem::path& path, std::string& error);
    // False, with the reason in error, when the image is empty or the file cannot be written.
    static bool SavePng(const std::filesystem::path& path, const TextureImage& image, std::string& error);
};

} // namespace engine
