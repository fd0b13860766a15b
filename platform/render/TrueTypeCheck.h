#pragma once

#include <span>
#include <string>

namespace engine {

// stb_truetype trusts every offset in a font file. Before a face reaches it, this checks what it
// reads: the table directory lies inside the file, each table lies inside the file, the tables it
// uses exist and are long enough for the fields read from them, the character map's subtables and
// the glyph locations lie inside their tables, and each glyph's outline fits its own bytes.
struct TrueTypeCheck {
    // False with the problem named when the bytes are not a font the atlas can read safely.
    static bool Check(std::span<const unsigned char> font, std::string& problem);
};

} // namespace engine
