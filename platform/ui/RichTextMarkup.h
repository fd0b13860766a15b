#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/ui/TextSpan.h"

namespace engine {

// The markup of rich texts: <b>…</b>, <color=#RRGGBB> or <color=#RRGGBBAA>…</color> and <size=N>
// or <size=N%>…</size>, nested. A tag left open runs to the end; a closing tag with nothing open is
// dropped; anything else between angle brackets, and a malformed known tag, stays in the text.
class RichTextMarkup {
public:
    // The style the markup starts from.
    struct Style {
        Colour colour = Colour::White();
        float size = 36;
        bool bold = false;
    };

    // Replaces `plain` with the text without its tags and `spans` with its runs, which cover `plain`
    // in order; neighbouring runs differ in style and none is empty.
    static void Parse(std::string_view markup, const Style& base, std::string& plain,
                      std::vector<TextSpan>& spans);
};

} // namespace engine
