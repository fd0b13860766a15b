#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/PcmData.h"

namespace engine {

// Reads Ogg Vorbis sound files (the music), mono or stereo, of at most kMaxSeconds. A file that
// cannot be read gives false and a short problem text; `out` is then left empty.
struct OggReader {
    static constexpr int kMaxSeconds = 600;

    // What a stream holds, from its headers and its last page, without decoding it.
    struct Info {
        int channels = 0;
        int sampleRate = 0;
        std::size_t frames = 0;
    };

    static bool Read(const std::filesystem::path& file, PcmData& out, std::string& problem);
    static bool Parse(std::span<const std::uint8_t> bytes, PcmData& out, std::string& problem);
    // The file's bytes; false and a problem text when it cannot be opened.
    static bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out,
                          std::string& problem);
    // The checks Parse makes, on the headers and the announced length only: for the music, which plays
    // while it decodes (OggStream).
    static bool Inspect(std::span<const std::uint8_t> bytes, Info& out, std::string& problem);
};

} // namespace engine
