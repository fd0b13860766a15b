#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"
#include "platform/render/DrawList2D.h"
#include "platform/scene/Fields.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

template <>
struct EnumNames<TextAlign> {
    static constexpr std::array<EnumEntry, 3> entries{{{"Left", 0}, {"Center", 1}, {"Right", 2}}};
};

// Glyphs of one font baked into a texture of the registry, with the metrics to lay text out.
// Text is UTF-8; a glyph the atlas lacks draws as '?'.
class FontAtlas {
public:
    virtual ~FontAtlas() = default;
    // The current scene's font: the Font asset its render world was handed (by the database as the
    // scene was loaded from content). Baked on first use. Null when the scene has none or its font
    // files could not be read; text then draws nothing and a single warning says why.
    static FontAtlas* Default();

    virtual std::uint32_t Texture() const = 0;
    // Width of one line at the given pixel height of a line.
    virtual float MeasureLine(std::string_view utf8, float lineHeight, bool bold = false) const = 0;
    // Appends the glyph quads of one line whose baseline starts at origin (pixels, origin bottom-left).
    virtual void AddLine(DrawList2D& out, std::string_view utf8, Vec2 origin, float lineHeight, Colour colour,
                         bool bold = false) const = 0;
    // Whether the face draws this character itself rather than as '?'.
    virtual bool HasGlyph(char32_t character, bool bold = false) const = 0;
    // Height of the baseline above the line's bottom edge, for a line of the given height.
    virtual float Descent(float lineHeight) const { return 0.2f * lineHeight; }
};

} // namespace engine
