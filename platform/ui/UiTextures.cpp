/*
 * Generates a white disc with a smooth alpha edge and registers it as a texture on the first
 * request; later requests get the same id.
 */
#include "platform/ui/UiTextures.h"

#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The edge is a one-pixel ramp at the disc's radius, so magnified corners stay smooth.
TextureImage MakeDisc(int size) {
    TextureImage image;
    image.width = image.height = size;
    // Every channel starts at 255, so the loop only has to write alpha.
    image.rgba.resize(static_cast<std::size_t>(size) * size * 4, 255);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres: at size 128 a corner pixel is about 89.8 from the
            // centre, beyond the radius of 64, and gets alpha 0.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    return image;
}

} // namespace

std::uint32_t UiTextures::RoundedCorner() {
    static const std::uint32_t corner = TextureRegistry::Instance().Add(MakeDisc(128));
    return corner;
}

} // namespace engine
