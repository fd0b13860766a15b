#include "platform/ui/UiImage.h"

#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiTextures.h"

namespace engine {

RF_OBJECT_IMPL(UiImage)

std::uint32_t UiImage::Texture() {
    if (texture_ != 0) return texture_;
    if (sprite.empty()) return 0;
    if (sprite != loadedSprite_) {
        spriteTexture_ = UiTextures::Load(sprite);
        loadedSprite_ = sprite;
    }
    return spriteTexture_;
}

} // namespace engine
