#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextSpan.h"
#include "platform/ui/UiTextBase.h"

namespace engine {

// Breaks styled text into lines and draws it in a rectangle through a font atlas. It keeps its line
// list between calls, so drawing the same screen every frame does not allocate.
class UiTextLayout {
public:
    // A text and how it sits in its rectangle; the runs cover the text in order, sizes in canvas units.
    struct Block {
        std::string_view text;
        std::span<const TextSpan> spans;
        TextAlign alignment = TextAlign::Center;
        TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
        bool wrap = false;
        bool bestFit = false;
        float fontSize = 36; // the element's own size, that best fit shrinks
        float minFontSize = 10;
        float lineSpacing = 1;
    };
    struct Line {
        std::uint32_t begin = 0;
        std::uint32_t end = 0; // bytes of the text, without the break
        float width = 0;       // pixels
        float height = 0;      // pixels: the tallest run on the line
    };

    static Block BlockOf(const UiTextBase& text, std::string_view plain, std::span<const TextSpan> spans);

    // `rect` in pixels; `pixelsPerUnit` turns canvas units into pixels; `multiply` scales every run's
    // colour (a tint, the groups' alpha).
    void Draw(const FontAtlas& font, const Block& block, const Rect& rect, float pixelsPerUnit,
              Colour multiply, DrawList2D& out);

    // The lines of the latest Draw.
    const std::vector<Line>& Lines() const { return lines_; }

private:
    void BreakLines(const FontAtlas& font, const Block& block, float pixelsPerUnit, float maxWidth);
    float FittingScale(const FontAtlas& font, const Block& block, const Rect& rect, float pixelsPerUnit);
    void DrawLine(const FontAtlas& font, const Block& block, const Line& line, Vec2 pen, float pixelsPerUnit,
                  Colour multiply, DrawList2D& out) const;

    std::vector<Line> lines_;
};

} // namespace engine
