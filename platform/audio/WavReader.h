#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/audio/PcmData.h"

namespace engine {

// Reads RIFF/WAVE sound files: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo,
// in the plain or the extensible layout. A file that cannot be read gives false and a short problem
// text; `out` is then left empty.
struct WavReader {
    static bool Read(const std::filesystem::path& file, PcmData& out, std::string& problem);
    static bool Parse(std::span<const std::uint8_t> bytes, PcmData& out, std::string& problem);
};

} // namespace engine
