#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/DefinitionAsset.h"

namespace engine {

// An image of the content folder ("textures/Crate", "ui/coin"), read once into the TextureRegistry
// by the asset database when a reference first names it: "@textures/Crate" finds textures/Crate,
// textures/Crate.png or textures/Crate.jpg. An image that cannot be decoded draws white after one
// warning; a missing one is a dangling reference like any other.
class Texture final : public DefinitionAsset {
    RF_OBJECT(Texture)

public:
    // The file of the asset, or empty when there is no such image.
    static std::filesystem::path FileOf(const std::filesystem::path& contentRoot,
                                        const std::string& assetPath);
    // Reads the file; the warning names the asset path.
    static std::unique_ptr<Texture> Read(const std::filesystem::path& file, const std::string& assetPath);

    // The TextureRegistry id; 0 (white) for an image that could not be read.
    std::uint32_t Id() const { return id_; }

    static constexpr const char* kUnreadableLine = "Texture could not be read: ";

private:
    std::uint32_t id_ = 0;
};

} // namespace engine
