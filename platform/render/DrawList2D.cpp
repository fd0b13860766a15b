/*
 * Holds the process-wide texture store and builds batched quads for the 2D pass. AddRect turns a
 * rectangle into corners and uvs for AddQuad, which appends vertices and indices and then extends
 * or opens a draw command by texture id.
 */
#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextureRegistry& TextureRegistry::Instance() {
    static TextureRegistry registry;
    return registry;
}

TextureRegistry::TextureRegistry() {
    // Takes id 0, so the first added image gets id 1.
    images_.push_back(TextureImage{1, 1, {255, 255, 255, 255}, 1});
}

std::uint32_t TextureRegistry::Add(TextureImage image) {
    images_.push_back(std::move(image));
    return static_cast<std::uint32_t>(images_.size() - 1);
}

const TextureImage* TextureRegistry::Find(std::uint32_t id) const {
    // The pointer goes into the vector, so a later Add may reallocate and leave it dangling.
    return id < images_.size() ? &images_[id] : nullptr;
}

TextureImage* TextureRegistry::FindMutable(std::uint32_t id) {
    return id < images_.size() ? &images_[id] : nullptr;
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

std::uint32_t DrawList2D::PackColour(Colour colour) {
    auto byte = [](float c) {
        // Clamping keeps a channel from spilling into its neighbour's bits; 0.5 becomes 127.5 and
        // rounds to 128.
        return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    return byte(colour.r) | byte(colour.g) << 8 | byte(colour.b) << 16 | byte(colour.a) << 24;
}

void DrawList2D::AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Colour colour,
                         std::uint32_t texture) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t packed = PackColour(colour);
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(Vertex2D{corners[i], uvs[i], packed});
    // Two triangles share the diagonal from corner 0 to 2; a second quad has base 4 and adds 4, 5,
    // 6, 4, 6, 7.
    for (const std::uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + offset);
    // The six indices are already in, hence the minus 6: a second quad with a new texture starts
    // at 12 - 6 = 6.
    if (commands_.empty() || commands_.back().texture != texture)
        commands_.push_back(DrawCommand2D{texture, static_cast<std::uint32_t>(indices_.size() - 6), 0});
    commands_.back().indexCount += 6;
}

void DrawList2D::AddRect(Vec2 min, Vec2 max, Colour colour, std::uint32_t texture, Vec2 uvMin, Vec2 uvMax) {
    const Vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    // uv (0, 0) is the texture's top-left, so the bottom edge takes uvMax.y.
    const Vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    AddQuad(corners, uvs, colour, texture);
}

} // namespace engine
