#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"

namespace engine {

// A texture kept on the CPU; a back end uploads it on first use and again whenever version changes.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows from the top
    std::uint32_t version = 1;
};

// Textures by small id; id 0 is a built-in 1 x 1 white pixel, so untextured quads share one batch.
class TextureRegistry {
public:
    static TextureRegistry& Instance();
    std::uint32_t Add(TextureImage image);
    // Null for an unknown id.
    const TextureImage* Find(std::uint32_t id) const;
    TextureImage* FindMutable(std::uint32_t id);
    std::uint32_t Count() const { return static_cast<std::uint32_t>(images_.size()); }

private:
    TextureRegistry();
    std::vector<TextureImage> images_;
};

struct Vertex2D {
    Vec2 position;                    // screen pixels, origin at the bottom-left
    Vec2 uv;                          // texture coordinates, (0, 0) at the texture's top-left
    std::uint32_t rgba = 0xffffffffu; // r in the lowest byte
};

// A run of indices drawn with one texture, clipped to nothing (the UI has no masks).
struct DrawCommand2D {
    std::uint32_t texture = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles for the 2D pass, in draw order (back to front). Quads with the same texture in a row
// join one command, so a screen of plain panels and text is a handful of draws. Clear() keeps the
// capacity: a list reused every frame stops allocating once it has grown.
class DrawList2D {
public:
    void Clear();
    // Corners given bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Colour colour, std::uint32_t texture = 0);
    void AddRect(Vec2 min, Vec2 max, Colour colour, std::uint32_t texture = 0, Vec2 uvMin = {0, 0},
                 Vec2 uvMax = {1, 1});

    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<DrawCommand2D>& Commands() const { return commands_; }

    static std::uint32_t PackColour(Colour colour);

private:
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
};

} // namespace engine
