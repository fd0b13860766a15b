/*
 * Takes a real font, damages a copy of it in memory in one way per case, and expects TrueTypeCheck
 * to refuse it with the exact text for that damage. The helpers work on the raw bytes: one finds a
 * table's directory record, the other overwrites a number in it. The undamaged font is checked
 * first, since the cases mean little unless it passes.
 */
#include "platform/render/TrueTypeCheck.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using engine::TrueTypeCheck;

namespace {

std::vector<unsigned char> RealFont() {
    // A file that cannot be opened gives an empty vector, which the size assertion in the test
    // catches.
    std::ifstream in(test::SourceDir() / "content/fonts/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the high byte first, the order TrueType files use: 16 becomes 0, 0, 0, 16. The four bytes
// from "at" must already exist.
void Put32(std::vector<unsigned char>& f, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        f[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// The directory record of a table, found in the real font.
std::size_t RecordOf(const std::vector<unsigned char>& f, const char* tag) {
    // Bytes 4 and 5 hold the number of tables. Their records follow the 12-byte header at 16 bytes
    // apiece, so record 2 starts at 12 + 32 = 44.
    const std::size_t count = static_cast<std::size_t>(f[4] << 8 | f[5]);
    for (std::size_t i = 0; i < count; ++i)
        if (std::equal(tag, tag + 4, f.begin() + static_cast<std::ptrdiff_t>(12 + 16 * i)))
            return 12 + 16 * i;
    // No record can start at 0, where the header lies, so 0 stands for a tag that was not found.
    return 0;
}

TEST(TrueTypeCheck, AcceptsTheGamesFontsAndRefusesEveryKindOfDamage) {
    std::string problem;
    const std::vector<unsigned char> good = RealFont();
    // An assertion rather than an expectation, because the damage functions index into the bytes
    // and need a full font.
    ASSERT_GT(good.size(), 1000u);
    EXPECT_TRUE(TrueTypeCheck::Check(good, problem)) << problem;

    // In a directory record the table's offset is at byte 8 and its length at byte 12, which is
    // what the + 8 and + 12 below address. The offset 0xFFFFFF00 would wrap round to a small
    // number if a length of 256 or more were added to it in 32 bits.
    const struct {
        const char* label;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* problem;
    } cases[] = {
        {"Empty", [](auto& f) { f.clear(); }, "not a font: shorter than its header"},
        {"NotAFont", [](auto& f) { f[0] = 'P'; }, "not a TrueType font"},
        {"HugeDirectory", [](auto& f) { f[4] = 0xFF, f[5] = 0xFF; },
         "the table directory lies outside the file"},
        {"TableBeyondTheFile", [](auto& f) { Put32(f, RecordOf(f, "glyf") + 8, 0xFFFFFF00u); },
         "a table lies outside the file"},
        {"LongTable", [](auto& f) { Put32(f, RecordOf(f, "loca") + 12, 0x7FFFFFFFu); },
         "a table lies outside the file"},
        {"NoCharacterMap", [](auto& f) { f[RecordOf(f, "cmap")] = 'x'; }, "the font has no cmap table"},
        {"CutShort", [](auto& f) { f.resize(f.size() / 2); }, "a table lies outside the file"},
        {"GlyphOutsideItsTable",
         [](auto& f) {
             const std::size_t glyf = RecordOf(f, "glyf");
             Put32(f, glyf + 12, 16); // the glyphs' table shrinks under its locations
         },
         "a glyph lies outside its table"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one damage from hiding another.
        std::vector<unsigned char> font = good;
        c.damage(font);
        problem.clear();
        EXPECT_FALSE(TrueTypeCheck::Check(font, problem)) << c.label;
        EXPECT_EQ(problem, c.problem) << c.label;
    }
}

} // namespace
