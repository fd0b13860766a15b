/*
 * Splits marked-up text into plain bytes and styled runs in one pass from left to right. At a '<',
 * Parse hands the text up to the next '>' to TagStacks::Apply, which either changes the open
 * styles and swallows the tag, or refuses it, so that the '<' is kept as text and the scan goes on
 * with the byte after it. AppendByte gives a kept byte the current style and starts a new run only
 * when that style changes: "a<b>b</b>" gives "ab" with the runs [0, 1) plain and [1, 2) bold.
 */
#include "platform/ui/RichTextMarkup.h"

#include "platform/core/CharConv.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which bytes outside ASCII can be
    // where char is signed.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The value of "name=value" (quotes around the value allowed), or nothing when the tag is another.
std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view name) {
    // The length test comes first: it keeps tag[name.size()] in range and refuses an empty value,
    // as "size=" has 5 bytes and needs more than 4 + 1.
    if (tag.size() <= name.size() + 1 || tag[name.size()] != '=' ||
        !SameLetters(tag.substr(0, name.size()), name))
        return std::nullopt;
    std::string_view value = tag.substr(name.size() + 1);
    // At least two bytes, so that a lone quote is not taken for both the opening and the closing
    // one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

std::optional<Colour> ParseHexColour(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Two digits per channel: 7 characters give three rounds and leave alpha at 1, 9 give four.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops at the first character that is no hex digit, so "1G" parses as 1 but
        // ends one short and is refused here.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

// A positive size, in canvas units or as a percentage of the size around it.
std::optional<float> ParseSize(std::string_view text, float current) {
    const bool percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    float value = 0;
    const auto [end, error] = RealFromChars(text.data(), text.data() + text.size(), value);
    // Written as !(value > 0) so that NaN is refused too; a lone "%" is empty by now.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value > 0))
        return std::nullopt;
    return percent ? current * value / 100.0f : value;
}

// The open tags while the markup is read; kept between calls so parsing does not allocate.
struct TagStacks {
    std::vector<Colour> colours;
    std::vector<float> sizes;
    int bold = 0; // <b> tags open
    bool baseBold = false;

    void Reset(const RichTextMarkup::Style& base) {
        colours.assign(1, base.colour);
        sizes.assign(1, base.size);
        bold = 0;
        baseBold = base.bold;
    }
    TextSpan Current() const { return {0, 0, colours.back(), sizes.back(), baseBold || bold > 0}; }

    template <class T>
    static void Pop(std::vector<T>& stack) {
        // The bottom entry is the base style and has to stay, because Current and ApplyValued read
        // back() unchecked.
        if (stack.size() > 1) stack.pop_back();
    }

    // Takes the tag's effect; false when it is no tag of the markup.
    bool Apply(std::string_view tag) {
        if (SameLetters(tag, "b")) {
            ++bold;
        } else if (SameLetters(tag, "/b")) {
            if (bold > 0) --bold;
        } else if (SameLetters(tag, "/color")) {
            Pop(colours);
        } else if (SameLetters(tag, "/size")) {
            Pop(sizes);
        } else {
            return ApplyValued(tag);
        }
        return true;
    }

    bool ApplyValued(std::string_view tag) {
        if (const auto value = ValueOf(tag, "color")) {
            const auto colour = ParseHexColour(*value);
            if (colour) colours.push_back(*colour);
            return colour.has_value();
        }
        if (const auto value = ValueOf(tag, "size")) {
            // A percentage applies to the innermost open size: with a base of 36, "50%" gives 18
            // and another "50%" inside it 9.
            const auto size = ParseSize(*value, sizes.back());
            if (size) sizes.push_back(*size);
            return size.has_value();
        }
        return false;
    }
};

bool SameStyle(const TextSpan& a, const TextSpan& b) {
    return a.colour == b.colour && a.size == b.size && a.bold == b.bold;
}

void AppendByte(char c, const TextSpan& style, std::string& plain, std::vector<TextSpan>& spans) {
    const auto at = static_cast<std::uint32_t>(plain.size());
    if (spans.empty() || !SameStyle(spans.back(), style)) {
        spans.push_back(style);
        spans.back().begin = at;
    }
    plain += c;
    spans.back().end = at + 1;
}

} // namespace

void RichTextMarkup::Parse(std::string_view markup, const Style& base, std::string& plain,
                           std::vector<TextSpan>& spans) {
    static TagStacks tags;
    // The static stacks still hold the tags the last markup left open, so they start over before
    // anything is read.
    tags.Reset(base);
    plain.clear();
    spans.clear();
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<') {
            const std::size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos && tags.Apply(markup.substr(i + 1, close - i - 1))) {
                // The loop's ++i then steps past the '>'.
                i = close;
                continue;
            }
        }
        AppendByte(markup[i], tags.Current(), plain, spans);
    }
}

} // namespace engine
