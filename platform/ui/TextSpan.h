#pragma once

#include <cstdint>

#include "platform/core/Colour.h"

namespace engine {

// A run of text drawn in one style: bytes [begin, end) of the text it belongs to. `size` is the
// height of a line in canvas units.
struct TextSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    Colour colour = Colour::White();
    float size = 36;
    bool bold = false;

    bool operator==(const TextSpan&) const = default;
};

} // namespace engine
