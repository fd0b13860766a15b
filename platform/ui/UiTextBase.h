#pragma once

#include <array>
#include <string>

#include "platform/render/FontAtlas.h"
#include "platform/scene/Fields.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

enum class TextVerticalAlign { Top, Middle, Bottom };

template <>
struct EnumNames<TextVerticalAlign> {
    static constexpr std::array<EnumEntry, 3> entries{{{"Top", 0}, {"Middle", 1}, {"Bottom", 2}}};
};

// What plain and rich texts share: the text, its size and style, and how its lines sit in the
// rectangle. Lines break at '\n' and, with wrap, before a word that would cross the right edge.
// Best fit shrinks the text, down to minFontSize, until it fits the rectangle.
class UiTextBase : public UiGraphic {
    RF_OBJECT(UiTextBase)

public:
    template <class V>
    void Fields(V& v) {
        UiGraphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("bold", bold);
        v("alignment", alignment);
        v("verticalAlignment", verticalAlignment);
        v("wrap", wrap);
        v("bestFit", bestFit);
        v("minFontSize", minFontSize);
        v("lineSpacing", lineSpacing);
    }

    std::string text;
    float fontSize = 36; // height of a line in canvas units
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = false;
    bool bestFit = false;
    float minFontSize = 10;
    float lineSpacing = 1; // distance between baselines, in lines
};

} // namespace engine
