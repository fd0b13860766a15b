/*
 * Checks that a TrueType file's tables and glyphs lie within its bytes before a font parser reads
 * them. Check goes from the outside in, header, table directory, table bounds, minimum lengths,
 * then the metrics, character maps and glyphs, and each step reads only what earlier ones have
 * bounded. That order matters because Reader's number methods do no bounds checks themselves. The
 * first failure stops the check and leaves its reason in problem.
 */
#include "platform/render/TrueTypeCheck.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
namespace {

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    std::size_t Size() const { return bytes_.size(); }
    // Comparing n with the bytes left, rather than adding at and n, avoids a sum that could wrap
    // round.
    bool Has(std::size_t at, std::size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    // Font files store numbers with the high byte first: bytes 0x01 0x02 read as 0x0102. The
    // caller must know that both bytes exist.
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2);
    }
    std::uint8_t U8(std::size_t at) const { return bytes_[at]; }

private:
    std::span<const unsigned char> bytes_;
};

// Needs a directory already known to lie within the file. Records are 16 bytes each after a
// 12-byte header, with the table's offset at byte 8 and its length at byte 12; the first record
// with the tag wins.
std::optional<Table> Find(const Reader& r, std::string_view tag) {
    const std::size_t count = r.U16(4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        bool same = true;
        for (std::size_t c = 0; c < 4; ++c)
            same = same && r.U8(record + c) == static_cast<unsigned char>(tag[c]);
        if (same) return Table{r.U32(record + 8), r.U32(record + 12)};
    }
    return std::nullopt;
}

bool Fail(std::string& problem, std::string text) {
    problem = std::move(text);
    return false;
}

// A simple glyph: its contour ends, instructions, flags and coordinates within its own bytes.
bool SimpleGlyphFits(const Reader& r, std::size_t at, std::size_t end, int contours) {
    // The first 10 bytes hold the contour count and the bounding box, which are not needed here.
    std::size_t p = at + 10;
    if (p + 2 * static_cast<std::size_t>(contours) + 2 > end) return false;
    // Contour ends are point indices, so the last one plus one is the number of points: ends 3, 7
    // and 11 mean 12 points.
    const std::size_t points = static_cast<std::size_t>(r.U16(p + 2 * (contours - 1))) + 1;
    p += 2 * static_cast<std::size_t>(contours);
    // Skips the instructions and their length field. A length that runs past the glyph is caught
    // by the loop's first test, since there is at least one point.
    p += 2 + r.U16(p);
    std::size_t coordinates = 0;
    for (std::size_t n = 0; n < points;) {
        if (p >= end) return false;
        const std::uint8_t flag = r.U8(p++);
        std::size_t repeat = 1;
        if (flag & 8) {
            if (p >= end) return false;
            repeat += r.U8(p++);
        }
        // A coordinate takes one byte, none when it repeats the previous value, or two. Flag 10 (8
        // + 2) with a repeat byte of 3 covers 4 points of 1 + 2 bytes, so it adds 12.
        const std::size_t x = (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
        const std::size_t y = (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
        coordinates += (x + y) * repeat;
        n += repeat;
    }
    return p + coordinates <= end;
}

// A composite glyph: each part's flags, index and arguments within its bytes, the index a glyph.
bool CompositeGlyphFits(const Reader& r, std::size_t at, std::size_t end, std::size_t glyphs) {
    std::size_t p = at + 10;
    // Bit 0x20 says that another part follows; starting with it set makes the loop read the first
    // part.
    for (std::uint16_t flags = 0x20; flags & 0x20;) {
        if (p + 4 > end) return false;
        flags = r.U16(p);
        if (r.U16(p + 2) >= glyphs) return false;
        p += 4 + ((flags & 1) ? 4 : 2);
        // The optional scale takes one, two or four 16-bit values. Flags 0x29 thus give a part of
        // 4 + 4 + 2 = 10 bytes with another after it.
        p += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        if (p > end) return false;
    }
    return true;
}

bool GlyphsFit(const Reader& r, const Table& loca, const Table& glyf, std::size_t glyphs, bool longOffsets,
               std::string& problem) {
    // There is one location more than there are glyphs, because each glyph ends where the next one
    // starts.
    if (loca.length < (glyphs + 1) * (longOffsets ? 4 : 2))
        return Fail(problem, "the glyph locations are cut short");
    auto location = [&](std::size_t g) -> std::size_t {
        // The short form stores half the byte offset, so 50 means byte 100.
        return longOffsets ? r.U32(loca.offset + 4 * g)
                           : static_cast<std::size_t>(r.U16(loca.offset + 2 * g)) * 2;
    };
    for (std::size_t g = 0; g < glyphs; ++g) {
        const std::size_t start = location(g), end = location(g + 1);
        if (start > end || end > glyf.length) return Fail(problem, "a glyph lies outside its table");
        // Equal locations mark a glyph without an outline, such as a space, which has no header to
        // read.
        if (start == end) continue;
        if (end - start < 10) return Fail(problem, "a glyph is cut short");
        const int contours = r.S16(glyf.offset + start);
        // A negative contour count marks a composite glyph; a count of 0 leaves nothing further to
        // check.
        const bool fits =
            contours >= 0
                ? contours == 0 || SimpleGlyphFits(r, glyf.offset + start, glyf.offset + end, contours)
                : CompositeGlyphFits(r, glyf.offset + start, glyf.offset + end, glyphs);
        if (!fits) return Fail(problem, "glyph " + std::to_string(g) + " does not fit its bytes");
    }
    return true;
}

bool CharacterMapFits(const Reader& r, const Table& cmap, std::string& problem) {
    if (cmap.length < 4) return Fail(problem, "the character map is cut short");
    const std::size_t count = r.U16(cmap.offset + 2);
    if (4 + 8 * count > cmap.length) return Fail(problem, "the character map's directory is cut short");
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t sub = r.U32(cmap.offset + 4 + 8 * i + 4);
        if (sub + 4 > cmap.length) return Fail(problem, "a character map lies outside its table");
        const std::uint16_t format = r.U16(cmap.offset + sub);
        // Formats 0, 4 and 6 give their length in 16 bits, 12 and 13 in 32.
        const std::size_t length = format >= 8
                                       ? (sub + 8 <= cmap.length ? r.U32(cmap.offset + sub + 4) : SIZE_MAX)
                                       : r.U16(cmap.offset + sub + 2);
        // SIZE_MAX stands for a 32-bit length field that is itself outside the table, and fails
        // here. The subtraction cannot wrap, since sub + 4 was found to be within the table.
        if (length > cmap.length - sub) return Fail(problem, "a character map lies outside its table");
    }
    return true;
}

} // namespace

bool TrueTypeCheck::Check(std::span<const unsigned char> font, std::string& problem) {
    const Reader r(font);
    if (!r.Has(0, 12)) return Fail(problem, "not a font: shorter than its header");
    const std::uint32_t version = r.U32(0);
    if (version != 0x00010000 && version != 0x74727565) return Fail(problem, "not a TrueType font");
    const std::size_t count = r.U16(4);
    if (!r.Has(12, 16 * count)) return Fail(problem, "the table directory lies outside the file");
    // Covers the tables not looked up below as well, so Find can hand out offsets without checking
    // them again.
    for (std::size_t i = 0; i < count; ++i)
        if (!r.Has(r.U32(12 + 16 * i + 8), r.U32(12 + 16 * i + 12)))
            return Fail(problem, "a table lies outside the file");
    // Minimum lengths reach past the fixed fields read below, such as bytes 34 and 35 of hhea.
    // Those of 0 depend on the glyph count and are checked once it is known. The order must match
    // the references bound after the loop.
    const struct {
        const char* tag;
        std::size_t minLength;
    } needed[] = {{"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 0},
                  {"maxp", 6}, {"loca", 0},  {"glyf", 0}};
    Table tables[7];
    for (std::size_t i = 0; i < 7; ++i) {
        const std::optional<Table> t = Find(r, needed[i].tag);
        if (!t) return Fail(problem, std::string("the font has no ") + needed[i].tag + " table");
        if (t->length < needed[i].minLength)
            return Fail(problem, std::string("the ") + needed[i].tag + " table is cut short");
        tables[i] = *t;
    }
    const Table &cmap = tables[0], &head = tables[1], &hhea = tables[2], &hmtx = tables[3], &maxp = tables[4],
                &loca = tables[5], &glyf = tables[6];
    const std::size_t glyphs = r.U16(maxp.offset + 4);
    const std::size_t metrics = r.U16(hhea.offset + 34);
    // The first entries take 4 bytes and the remaining glyphs 2: 100 glyphs with 40 full entries
    // need 160 + 120 = 280 bytes. Testing metrics > glyphs first keeps the subtraction from
    // wrapping.
    if (metrics == 0 || metrics > glyphs || hmtx.length < 4 * metrics + 2 * (glyphs - metrics))
        return Fail(problem, "the horizontal metrics are cut short");
    return CharacterMapFits(r, cmap, problem) &&
           GlyphsFit(r, loca, glyf, glyphs, r.S16(head.offset + 50) != 0, problem);
}

} // namespace engine
