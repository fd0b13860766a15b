#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"
#include "platform/render/DrawList2D.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Glyphs of one font baked into a texture of the registry, with the metrics to lay text out.
// Text is UTF-8; a glyph the atlas lacks draws as '?'.
class FontAtlas {
public:
    virtual ~FontAtlas() = default;
    // The game's font (DejaVu Sans, bold and regular). Null when no font file could be read; text then
    // draws nothing and a single warning says why.
    static FontAtlas* Default();

    virtual std::uint32_t Texture() const = 0;
    // Width of one line at the given pixel height of a line.
    virtual float MeasureLine(std::string_view utf8, float lineHeight, bool bold = false) const = 0;
    // Appends the glyph quads of one line whose baseline starts at origin (pixels, origin bottom-left).
    virtual void AddLine(DrawList2D& out, std::string_view utf8, Vec2 origin, float lineHeight, Colour colour,
                         bool bold = false) const = 0;
};

} // namespace engine
