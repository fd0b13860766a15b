#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/audio/PcmData.h"

namespace engine {

// Reads Ogg Vorbis sound files (the music), mono or stereo, of at most kMaxSeconds. A file that
// cannot be read gives false and a short problem text; `out` is then left empty.
struct OggReader {
    static constexpr int kMaxSeconds = 600;

    static bool Read(const std::filesystem::path& file, PcmData& out, std::string& problem);
    static bool Parse(std::span<const std::uint8_t> bytes, PcmData& out, std::string& problem);
};

} // namespace engine
