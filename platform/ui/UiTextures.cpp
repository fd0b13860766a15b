#include "platform/ui/UiTextures.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/ImageFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace engine {
namespace {

struct TextureState {
    std::filesystem::path root = "content";
    std::map<std::filesystem::path, std::uint32_t> sprites; // by full path: 0 for unreadable ones
    std::uint32_t corner = 0;
};

TextureState& State() {
    static TextureState state;
    return state;
}

std::uint32_t ReadSprite(const std::filesystem::path& path) {
    std::string error;
    std::optional<TextureImage> image = ImageFile::Load(path, error);
    if (!image) {
        Debug::LogWarning("Cannot read the sprite " + path.string() + ": " + error);
        return 0;
    }
    return TextureRegistry::Instance().Add(std::move(*image));
}

// The edge is a one-pixel ramp at the disc's radius, so magnified corners stay smooth.
TextureImage MakeDisc(int size) {
    TextureImage image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size) * size * 4, 255);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return image;
}

} // namespace

void UiTextures::SetContentRoot(std::filesystem::path root) {
    State().root = std::move(root);
}

std::uint32_t UiTextures::Load(std::string_view spritePath) {
    TextureState& s = State();
    const std::filesystem::path path = s.root / spritePath;
    auto [it, added] = s.sprites.try_emplace(path, 0);
    if (added) it->second = ReadSprite(path);
    return it->second;
}

std::uint32_t UiTextures::RoundedCorner() {
    TextureState& s = State();
    if (s.corner == 0) s.corner = TextureRegistry::Instance().Add(MakeDisc(128));
    return s.corner;
}

} // namespace engine
