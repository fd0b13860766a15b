/*
 * Turns styled text into lines and draws them in a rectangle, in pixels with y growing upwards.
 * Draw breaks the text at full size, lets best fit break it again at smaller scales, then adds up
 * the line heights to place the first line and draws each line run by run. These steps share the
 * line list, which every break refills, so drawing must use the scale of the latest break or the
 * widths would not match the glyphs.
 */
#include "platform/ui/UiTextLayout.h"

#include "platform/ui/Utf8.h"

#include <algorithm>

namespace engine {
namespace {

Colour Multiply(Colour a, Colour b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The last chance to break the line being built: at a space, which the break drops.
struct BreakPoint {
    bool found = false;
    std::uint32_t lineEnd = 0; // where the line ends: the space itself
    std::uint32_t resume = 0;  // where the next line starts: after the space
    float widthBefore = 0;     // of the line up to the space
    float widthAfter = 0;      // up to and including it
    float heightAfter = 0;     // tallest run after it
};

} // namespace

// The values are positional and must follow the member order of Block. The block only views
// `plain` and `spans`, so both must outlive it.
UiTextLayout::Block UiTextLayout::BlockOf(const UiTextBase& text, std::string_view plain,
                                          std::span<const TextSpan> spans) {
    return {plain,        spans,         text.alignment,   text.verticalAlignment, text.wrap,
            text.bestFit, text.fontSize, text.minFontSize, text.lineSpacing};
}

void UiTextLayout::BreakLines(const FontAtlas& font, const Block& block, float pixelsPerUnit,
                              float maxWidth) {
    lines_.clear();
    const std::string_view text = block.text;
    Line line;
    BreakPoint brk;
    std::size_t si = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Runs are in order, so the index only moves forward. There must be at least one run,
        // which Draw checks before calling.
        while (si + 1 < block.spans.size() && block.spans[si].end <= pos)
            ++si;
        const TextSpan& span = block.spans[si];
        const float height = span.size * pixelsPerUnit;
        const auto start = static_cast<std::uint32_t>(pos);
        const char32_t c = Utf8::Next(text, pos);
        // The newline belongs to neither line, but its run's height counts, so a blank line keeps
        // its height: "a\n\nb" gives a middle line with begin and end both 2.
        if (c == '\n') {
            line.end = start;
            line.height = std::max(line.height, height);
            lines_.push_back(line);
            line = {static_cast<std::uint32_t>(pos), 0, 0, 0};
            brk = {};
            continue;
        }
        const float w = font.MeasureLine(text.substr(start, pos - start), height, span.bold);
        // A space never starts a new line, so spaces may hang over the edge. Requiring a character
        // already on the line keeps a very narrow rectangle from producing empty lines.
        if (block.wrap && c != ' ' && start > line.begin && line.width + w > maxWidth) {
            if (brk.found) {
                lines_.push_back({line.begin, brk.lineEnd, brk.widthBefore, line.height});
                // The part of the word already measured moves down with its width. With 10-pixel
                // characters and a limit of 50, "ab cdef" overflows at "e": "ab" ends at width 20,
                // and the new line starts at byte 3 with 50 - 30 = 20 for "cd".
                line = {brk.resume, 0, line.width - brk.widthAfter, brk.heightAfter};
            } else {
                line.end = start;
                lines_.push_back(line);
                line = {start, 0, 0, 0};
            }
            brk = {};
        }
        if (c == ' ')
            brk = {true, start, static_cast<std::uint32_t>(pos), line.width, line.width + w, 0};
        else
            brk.heightAfter = std::max(brk.heightAfter, height);
        line.width += w;
        line.height = std::max(line.height, height);
    }
    line.end = static_cast<std::uint32_t>(text.size());
    // Only a last line without characters, as after a final newline, still has no height here; it
    // takes that of the last run.
    if (line.height == 0 && !block.spans.empty()) line.height = block.spans.back().size * pixelsPerUnit;
    lines_.push_back(line);
}

// Best fit: shrink until the lines fit the rectangle (a few rounds, as wrapping moves with the size).
float UiTextLayout::FittingScale(const FontAtlas& font, const Block& block, const Rect& rect,
                                 float pixelsPerUnit) {
    // The floor is a share of the full scale, about 0.28 for sizes 10 and 36, and applies to all
    // runs alike. It is capped at 1 so that a minimum above the font size never enlarges the text.
    const float smallest =
        pixelsPerUnit * std::min(1.0f, block.minFontSize / std::max(block.fontSize, 1e-3f));
    float scale = pixelsPerUnit;
    for (int round = 0; round < 4; ++round) {
        float width = 0, height = 0;
        for (const Line& l : lines_) {
            width = std::max(width, l.width);
            height += l.height * block.lineSpacing;
        }
        const float ratio = std::min(width > rect.size.x ? rect.size.x / width : 1.0f,
                                     height > rect.size.y ? rect.size.y / height : 1.0f);
        const float next = std::max(smallest, scale * ratio);
        // Stops when everything fits or the floor leaves nothing to shrink, so the text can still
        // overflow.
        if (ratio >= 1 || next >= scale) break;
        scale = next;
        BreakLines(font, block, scale, rect.size.x);
    }
    return scale;
}

void UiTextLayout::Draw(const FontAtlas& font, const Block& block, const Rect& rect, float pixelsPerUnit,
                        Colour multiply, DrawList2D& out) {
    // Cleared before the early return, so that Lines() does not keep the previous text's lines.
    lines_.clear();
    if (block.text.empty() || block.spans.empty()) return;
    BreakLines(font, block, pixelsPerUnit, rect.size.x);
    const float scale = block.bestFit ? FittingScale(font, block, rect, pixelsPerUnit) : pixelsPerUnit;
    float total = 0;
    for (const Line& l : lines_)
        total += l.height * block.lineSpacing;
    float top = rect.Max().y;
    // Half the spare height goes above the text: 100 high with 60 of lines lowers the top by 20.
    // Text that is too tall sticks out equally at both ends.
    if (block.verticalAlignment == TextVerticalAlign::Middle) top -= (rect.size.y - total) * 0.5f;
    if (block.verticalAlignment == TextVerticalAlign::Bottom) top = rect.min.y + total;
    for (const Line& l : lines_) {
        float x = rect.min.x;
        if (block.alignment == TextAlign::Center) x += (rect.size.x - l.width) * 0.5f;
        if (block.alignment == TextAlign::Right) x = rect.Max().x - l.width;
        DrawLine(font, block, l, {x, top - l.height + font.Descent(l.height)}, scale, multiply, out);
        top -= l.height * block.lineSpacing;
    }
}

// Each run on the line is drawn in its own style, the pen moving on after each.
void UiTextLayout::DrawLine(const FontAtlas& font, const Block& block, const Line& line, Vec2 pen,
                            float pixelsPerUnit, Colour multiply, DrawList2D& out) const {
    for (const TextSpan& span : block.spans) {
        const std::uint32_t begin = std::max(span.begin, line.begin);
        const std::uint32_t end = std::min(span.end, line.end);
        // Skips runs outside the line; without this the unsigned `end - begin` would wrap around.
        if (begin >= end) continue;
        const std::string_view piece = block.text.substr(begin, end - begin);
        const float height = span.size * pixelsPerUnit;
        const Colour colour = Multiply(span.colour, multiply);
        if (colour.a > 0) font.AddLine(out, piece, pen, height, colour, span.bold);
        // Moves on even past a fully transparent run, so hidden text keeps its place.
        pen.x += font.MeasureLine(piece, height, span.bold);
    }
}

} // namespace engine
