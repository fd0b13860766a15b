#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The few UTF-8 operations text display and text entry need. Malformed bytes decode one at a time
// as U+FFFD, so a broken string still advances and never reads past its end.
struct Utf8 {
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the character at `pos` and moves `pos` past it; `pos` must be before the end.
    static char32_t Next(std::string_view text, std::size_t& pos) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            ++pos;
            return lead;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || pos + length > text.size()) {
            ++pos;
            return kReplacement;
        }
        char32_t c = lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto b = static_cast<unsigned char>(text[pos + i]);
            if ((b & 0xC0) != 0x80) {
                ++pos;
                return kReplacement;
            }
            c = (c << 6) | (b & 0x3F);
        }
        pos += length;
        return c;
    }

    static std::size_t Count(std::string_view text) {
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < text.size(); ++count)
            Next(text, pos);
        return count;
    }

    // Removes the last character, however many bytes it takes.
    static void PopBack(std::string& text) {
        std::size_t end = text.size();
        while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
            --end;
        text.resize(end > 0 ? end - 1 : 0);
    }

    static void Append(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
};

} // namespace engine
