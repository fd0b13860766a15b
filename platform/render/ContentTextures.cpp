/*
 * Resolves asset paths to registry ids, touching the disk only the first time a path is asked for.
 */
#include "platform/render/ContentTextures.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/ImageFile.h"

namespace engine {

std::uint32_t ContentTextures::Find(const std::string& assetPath) {
    if (assetPath.empty()) return 0;
    if (const auto it = ids_.find(assetPath); it != ids_.end()) return it->second;
    const std::uint32_t id = Load(assetPath);
    // A failed load is stored as 0 too, so it is neither retried nor warned about again.
    ids_.emplace(assetPath, id);
    return id;
}

std::uint32_t ContentTextures::Load(const std::string& assetPath) const {
    std::string error;
    for (const char* extension : {"", ".png", ".jpg"}) {
        const std::filesystem::path file = root_ / (assetPath + extension);
        if (!std::filesystem::is_regular_file(file)) continue;
        if (auto image = ImageFile::Load(file, error))
            return TextureRegistry::Instance().Add(std::move(*image));
        // A file that exists but cannot be read ends the search: a broken .png does not fall back
        // to .jpg.
        break;
    }
    Debug::LogWarning("Texture could not be read: " + assetPath + (error.empty() ? "" : " (" + error + ")"));
    return 0;
}

} // namespace engine
