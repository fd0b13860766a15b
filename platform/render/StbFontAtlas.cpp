/*
 * Bakes two TrueType faces into one texture, then lays out lines of UTF-8 text as textured
 * rectangles cut from it. Loading has a fixed order: each file is read, checked and filtered to
 * the wanted characters it has, both faces are packed together, and only then, with the texture
 * size known, are the glyph tables built. Measuring and drawing look glyphs up in those tables in
 * the same way and scale them from the bake height.
 */
#include "platform/render/StbFontAtlas.h"

#include "platform/core/SafeFile.h"
#include "platform/render/TrueTypeCheck.h"

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

// Private to this file, so other users of stb_truetype in the layer cannot clash with it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
constexpr int kPadding = 1; // empty pixels around each glyph, so filtering never bleeds

// The characters baked: what English, French and Russian texts and the game's numbers need.
std::vector<int> WantedCodepoints() {
    std::vector<int> cps;
    auto range = [&](int first, int last) {
        for (int c = first; c <= last; ++c)
            cps.push_back(c);
    };
    range(0x20, 0x7E);   // ASCII
    range(0xA0, 0xFF);   // Latin-1: French accents, guillemets, no-break space
    range(0x100, 0x17F); // Latin Extended-A: the oe ligatures, Y with diaeresis, other Latin languages
    range(0x401, 0x401);
    range(0x410, 0x44F); // the Russian alphabet
    range(0x451, 0x451);
    for (const int c : {0x2009, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022,
                        0x2026, 0x2039, 0x203A, 0x202F, 0x20AC})
        cps.push_back(c);
    range(0x2190, 0x2199); // arrows: the HUD's pointers to what lies off-screen
    for (const int c : {0x25B2, 0x25B6, 0x25BC, 0x25C0, 0x2713, 0x2715}) // triangles, check and cross marks
        cps.push_back(c);
    return cps;
}

// Only a regular file of a sane size, and only a font whose offsets stb_truetype can trust.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    // Each failure gives an empty vector, which OpenFace takes as an unreadable face; the reason
    // in problem is dropped.
    std::string bytes, problem;
    if (SafeFile::Read(path, SafeFile::kMediaLimit, bytes, problem) != SafeFile::Status::Ok) return {};
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    if (!TrueTypeCheck::Check(data, problem)) return {};
    return data;
}

// One font file while it is being baked. info points into data, so data must stay unchanged as
// long as info is used. packed runs parallel to codepoints: entry i of one describes entry i of
// the other.
struct FaceFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::vector<int> codepoints; // the wanted ones the face has
    std::vector<stbtt_packedchar> packed;
};

bool OpenFace(const std::filesystem::path& path, FaceFile& face) {
    face.data = ReadFile(path);
    if (face.data.empty() || !stbtt_InitFont(&face.info, face.data.data(), 0)) return false;
    for (const int c : WantedCodepoints())
        if (c == ' ' || stbtt_FindGlyphIndex(&face.info, c) != 0) face.codepoints.push_back(c);
    // The packer writes its results straight into this array, so it must have its full size
    // beforehand.
    face.packed.resize(face.codepoints.size());
    return true;
}

// Packs both faces into the smallest of a few texture sizes that holds them; false if none does.
bool Pack(FaceFile& regular, FaceFile& bold, int& width, int& height, std::vector<unsigned char>& coverage) {
    constexpr std::pair<int, int> kSizes[] = {
        {512, 512}, {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}};
    for (const auto& [w, h] : kSizes) {
        // A size that proved too small may have left glyphs behind, so each attempt starts from a
        // blank image.
        coverage.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, coverage.data(), w, h, 0, kPadding, nullptr)) return false;
        bool fitted = true;
        // Both faces go through the same packing context, which keeps their glyphs from
        // overlapping in the shared texture.
        for (FaceFile* f : {&regular, &bold}) {
            stbtt_pack_range range{};
            range.font_size = StbFontAtlas::kBakeHeight;
            range.array_of_unicode_codepoints = f->codepoints.data();
            range.num_chars = static_cast<int>(f->codepoints.size());
            range.chardata_for_range = f->packed.data();
            // Once the regular face fails, the && skips packing the bold one; the loop still ends
            // normally, so stbtt_PackEnd releases the context before the next size is tried.
            fitted = fitted && stbtt_PackFontRanges(&pc, f->data.data(), 0, &range, 1) != 0;
        }
        stbtt_PackEnd(&pc);
        if (fitted) {
            width = w;
            height = h;
            return true;
        }
    }
    return false;
}

StbFontAtlas::Face BuildFace(const FaceFile& file, int width, int height) {
    StbFontAtlas::Face face;
    // 0 is a valid glyph index, so absent characters need -1 instead.
    face.direct.fill(-1);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (std::size_t i = 0; i < file.codepoints.size(); ++i) {
        // Texture pixels are divided by the texture size for the uv: x0 of 256 in a texture 512
        // wide gives 0.5. A box from yoff -30 to yoff2 8 becomes -8 to 30 above the baseline.
        const stbtt_packedchar& p = file.packed[i];
        // stb measures y downwards from the baseline; the draw list measures it upwards.
        face.glyphs.push_back(
            {{p.xoff, -p.yoff2}, {p.xoff2, -p.yoff}, {p.x0 / w, p.y0 / h}, {p.x1 / w, p.y1 / h}, p.xadvance});
        const auto index = static_cast<std::int16_t>(i);
        const auto c = static_cast<char32_t>(file.codepoints[i]);
        if (c < StbFontAtlas::Face::kDirect)
            face.direct[c] = index;
        else
            face.extra.emplace_back(c, index);
    }
    // The wanted list is not in order (0x202F follows 0x203A), and the binary searches in Find and
    // Has need it to be.
    std::sort(face.extra.begin(), face.extra.end());
    face.question = face.direct['?'];
    return face;
}

TextureImage ToRgba(const std::vector<unsigned char>& coverage, int width, int height) {
    TextureImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(coverage.size() * 4);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Colour is white even where nothing is covered, so filtering at a glyph's edge blends
        // only alpha and brings in no dark fringe.
        image.rgba[i * 4 + 0] = 255;
        image.rgba[i * 4 + 1] = 255;
        image.rgba[i * 4 + 2] = 255;
        image.rgba[i * 4 + 3] = coverage[i];
    }
    return image;
}

} // namespace

const StbFontAtlas::Glyph& StbFontAtlas::Face::Find(char32_t c) const {
    if (c < kDirect) {
        const std::int16_t i = direct[c];
        return glyphs[static_cast<std::size_t>(i >= 0 ? i : question)];
    }
    // Stored indices start at 0, so a pair with -1 sorts just before the entry for the same
    // character, and the search lands on that entry if it exists.
    const auto it = std::lower_bound(extra.begin(), extra.end(), std::pair<char32_t, std::int16_t>{c, -1});
    return glyphs[static_cast<std::size_t>(it != extra.end() && it->first == c ? it->second : question)];
}

bool StbFontAtlas::Face::Has(char32_t c) const {
    if (c < kDirect) return direct[c] >= 0;
    const auto it = std::lower_bound(extra.begin(), extra.end(), std::pair<char32_t, std::int16_t>{c, -1});
    return it != extra.end() && it->first == c;
}

std::unique_ptr<FontAtlas> StbFontAtlas::Load(const std::filesystem::path& directory) {
    FaceFile regular, bold;
    // Both faces are required: if either fails, the whole load gives null, even though the other
    // could be read.
    const std::pair<const char*, FaceFile*> faces[] = {{kRegularFile, &regular}, {kBoldFile, &bold}};
    for (const auto& [file, face] : faces) {
        const std::filesystem::path path = directory / file;
        if (!OpenFace(path, *face)) {
            Debug::LogWarning("Cannot read the font " + path.string() + ": texts are not drawn");
            return nullptr;
        }
    }
    int width = 0, height = 0;
    std::vector<unsigned char> coverage;
    if (!Pack(regular, bold, width, height, coverage)) {
        Debug::LogWarning("The fonts in " + directory.string() +
                          " do not fit a texture: texts are not drawn");
        return nullptr;
    }
    std::unique_ptr<StbFontAtlas> atlas(new StbFontAtlas());
    atlas->regular_ = BuildFace(regular, width, height);
    atlas->bold_ = BuildFace(bold, width, height);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&regular.info, &ascent, &descent, &gap);
    // The descent is negative in font units: ascent 1900 and descent -500 give 500 / 2400, about
    // 0.21 of a line. Metrics without a positive height leave the default share. The regular
    // face's value serves both faces.
    if (ascent - descent > 0)
        atlas->descent_ = static_cast<float>(-descent) / static_cast<float>(ascent - descent);
    atlas->texture_ = TextureRegistry::Instance().Add(ToRgba(coverage, width, height));
    return atlas;
}

float StbFontAtlas::MeasureLine(std::string_view utf8, float lineHeight, bool bold) const {
    const Face& face = FaceFor(bold);
    float width = 0;
    // Utf8::Next moves pos past the character it reads, which is why the loop has no step of its
    // own.
    for (std::size_t pos = 0; pos < utf8.size();)
        width += face.Find(Utf8::Next(utf8, pos)).advance;
    return width * (lineHeight / kBakeHeight);
}

void StbFontAtlas::AddLine(DrawList2D& out, std::string_view utf8, Vec2 origin, float lineHeight,
                           Colour colour, bool bold) const {
    const Face& face = FaceFor(bold);
    const float scale = lineHeight / kBakeHeight;
    // A baseline on a whole pixel keeps the glyphs' horizontal strokes sharp.
    const float baseline = std::round(origin.y);
    float pen = origin.x;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Glyph& g = face.Find(Utf8::Next(utf8, pos));
        // A glyph with an empty box, such as the space, adds no rectangle but still moves the pen
        // below.
        if (g.max.x > g.min.x)
            out.AddRect({pen + g.min.x * scale, baseline + g.min.y * scale},
                        {pen + g.max.x * scale, baseline + g.max.y * scale}, colour, texture_, g.uvMin,
                        g.uvMax);
        // The pen is not rounded, so the line ends where MeasureLine says it will, apart from
        // float rounding.
        pen += g.advance * scale;
    }
}

} // namespace engine
