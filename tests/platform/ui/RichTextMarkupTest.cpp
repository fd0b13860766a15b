/*
 * Parses markup strings and compares the plain text and styled runs that come out with a compact
 * written form. Describe turns the spans back into one string, so a table row can state text, run
 * borders and styles together. A second test starts from a base style other than the default, to
 * show what sizes in percent and stray closing tags fall back on.
 */
#include "platform/ui/RichTextMarkup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Runs written as "[text|style]": b for bold, the size when not the base 36, the colour as #RRGGBBAA
// when not the base white.
std::string Describe(const std::string& plain, const std::vector<TextSpan>& spans) {
    // Style parts are added in a fixed order, bold, size, colour, and expected strings must follow
    // it. Span offsets count bytes and end is exclusive, so a two-byte character takes up two
    // positions.
    std::string out;
    for (const TextSpan& s : spans) {
        out += "[" + plain.substr(s.begin, s.end - s.begin);
        if (s.bold) out += "|b";
        if (s.size != 36) out += "|" + std::to_string(static_cast<int>(s.size));
        if (!(s.colour == Colour::White())) {
            char hex[16];
            // Adding a half before the cast rounds to the nearest byte, so a channel parsed from
            // 80 hex prints as 80 again even if the float falls just below 128.
            auto byte = [](float c) { return static_cast<unsigned>(c * 255.0f + 0.5f); };
            std::snprintf(hex, sizeof hex, "|#%02X%02X%02X%02X", byte(s.colour.r), byte(s.colour.g),
                          byte(s.colour.b), byte(s.colour.a));
            out += hex;
        }
        out += "]";
    }
    return out;
}

} // namespace

TEST(RichTextMarkup, SplitsTheTextIntoStyledRuns) {
    const struct {
        const char* markup;
        const char* runs;
    } cases[] = {
        {"plain", "[plain]"},
        {"", ""},
        {"a <b>bold</b> word", "[a ][bold|b][ word]"},
        {"<color=#FF0000>red</color>", "[red|#FF0000FF]"},
        {"<color=#00FF0080>half</color>", "[half|#00FF0080]"},
        {"<COLOR=\"#0000FF\">quoted</color>", "[quoted|#0000FFFF]"},
        {"<size=72>big</size> <size=50%>small</size>", "[big|72][ ][small|18]"},
        {"<b>x<color=#FF0000>y<size=20>z</size></color>w</b>", "[x|b][y|b|#FF0000FF][z|b|20|#FF0000FF][w|b]"},
        {"<b><b>two</b>still</b>no", "[twostill|b][no]"},
        {"<b>left open", "[left open|b]"},
        {"<color=#FF0000>open <size=48>both", "[open |#FF0000FF][both|48|#FF0000FF]"},
        {"stray</b></color></size>", "[stray]"},
        {"<i>unknown</i>", "[<i>unknown</i>]"},
        {"<color=red>named</color>", "[<color=red>named]"},
        {"<color=#12345>short</color>", "[<color=#12345>short]"},
        {"<size=0>zero</size><size=abc>word", "[<size=0>zero<size=abc>word]"},
        {"a < b > c", "[a < b > c]"},
        {"<b unclosed", "[<b unclosed]"},
        {"<<b>x", "[<][x|b]"},
        {"d\xc3\xa9j\xc3\xa0 <b>\xc3\xa9t\xc3\xa9</b>", "[d\xc3\xa9j\xc3\xa0 ][\xc3\xa9t\xc3\xa9|b]"},
        {"<b></b>", ""},
    };
    std::string plain;
    std::vector<TextSpan> spans;
    for (const auto& c : cases) {
        // The same plain and spans serve all the cases, so Parse has to replace their contents:
        // the empty markup after "plain" must give no runs.
        RichTextMarkup::Parse(c.markup, {}, plain, spans);
        EXPECT_EQ(Describe(plain, spans), c.runs) << c.markup;
    }
}

TEST(RichTextMarkup, StartsFromTheBaseStyle) {
    std::string plain;
    std::vector<TextSpan> spans;
    // The percentage applies to the base size given here, 200% of 20 being 40, as 50% of the
    // default 36 gives 18 in the table above.
    RichTextMarkup::Parse("a</b><size=200%>b", {Colour::Black(), 20, true}, plain, spans);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(plain, "ab");
    EXPECT_EQ(spans[0], (TextSpan{0, 1, Colour::Black(), 20, true}));
    EXPECT_EQ(spans[1], (TextSpan{1, 2, Colour::Black(), 40, true}))
        << "a stray closing tag keeps the base bold";
}
