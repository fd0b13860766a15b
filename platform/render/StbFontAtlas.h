#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/FontAtlas.h"

namespace engine {

// The font atlas baked with stb_truetype: the regular and bold faces of DejaVu Sans rasterised once
// at a fixed pixel height into one texture (white glyphs, alpha from coverage) and scaled to the
// asked line height when drawn. It holds ASCII, Latin-1, Latin Extended-A (French, the other Latin
// languages), the Russian alphabet and the common typographic punctuation, of what the font files
// have: the game's files are subset to the characters its texts use (scripts/subset-fonts).
class StbFontAtlas final : public FontAtlas {
public:
    static constexpr float kBakeHeight = 48; // pixels per line in the texture

    // Null, after one warning, when a face is missing or unreadable.
    static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& directory);

    std::uint32_t Texture() const override { return texture_; }
    float MeasureLine(std::string_view utf8, float lineHeight, bool bold = false) const override;
    void AddLine(DrawList2D& out, std::string_view utf8, Vec2 origin, float lineHeight, Colour colour,
                 bool bold = false) const override;
    bool HasGlyph(char32_t character, bool bold = false) const override {
        return FaceFor(bold).Has(character);
    }
    float Descent(float lineHeight) const override { return descent_ * lineHeight; }

    // A glyph in bake pixels: its box around the pen on the baseline (y up) and its place in the texture.
    struct Glyph {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
        float advance = 0;
    };
    // Glyphs by code point; characters below kDirect are found by index, the few above by search.
    struct Face {
        static constexpr char32_t kDirect = 0x480;
        std::vector<Glyph> glyphs;
        std::array<std::int16_t, kDirect> direct{};
        std::vector<std::pair<char32_t, std::int16_t>> extra; // sorted by code point
        std::int16_t question = 0;

        const Glyph& Find(char32_t c) const;
        bool Has(char32_t c) const;
    };

private:
    StbFontAtlas() = default;

    const Face& FaceFor(bool bold) const { return bold ? bold_ : regular_; }

    Face regular_;
    Face bold_;
    float descent_ = 0.2f; // share of a line below the baseline
    std::uint32_t texture_ = 0;
};

} // namespace engine
