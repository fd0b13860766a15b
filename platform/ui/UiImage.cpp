/*
 * Looks up the texture id on each call; a sprite that is gone gives 0.
 */
#include "platform/ui/UiImage.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiImage)

std::uint32_t UiImage::Texture() {
    if (texture_ != 0) return texture_;
    const engine::Texture* image = sprite.TryGet();
    return image ? image->Id() : 0;
}

} // namespace engine
