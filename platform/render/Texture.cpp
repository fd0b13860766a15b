/*
 * Finds an image file for an asset path and loads it into the texture registry, keeping the id it
 * gets there.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/TypeInfoImpl.h"

#include <optional>

namespace engine {

RF_OBJECT_IMPL(Texture)

std::filesystem::path Texture::FileOf(const std::filesystem::path& contentRoot,
                                      const std::string& assetPath) {
    // The bare path is tried first, so a name that already has its extension works; with both
    // Crate.png and Crate.jpg present, the PNG wins.
    for (const char* extension : {"", ".png", ".jpg"}) {
        std::filesystem::path file = contentRoot / (assetPath + extension);
        if (std::filesystem::is_regular_file(file)) return file;
    }
    return {};
}

std::unique_ptr<Texture> Texture::Read(const std::filesystem::path& file, const std::string& assetPath) {
    auto texture = std::make_unique<Texture>();
    texture->SetName(assetPath);
    std::string error;
    // On failure id_ stays 0 and the texture is still returned, so callers get an object either
    // way.
    if (std::optional<TextureImage> image = ImageFile::Load(file, error))
        texture->id_ = TextureRegistry::Instance().Add(std::move(*image));
    else
        Debug::LogWarning(kUnreadableLine + assetPath + (error.empty() ? "" : " (" + error + ")"));
    return texture;
}

} // namespace engine
