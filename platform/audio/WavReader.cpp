/*
 * Turns a RIFF/WAVE file into float samples. Read fetches the whole file through SafeFile and
 * passes it to Parse, which walks the chunk list, lets ReadFormat check the format chunk and notes
 * where the samples lie. Conversion waits until the walk is over, so the format and data chunks
 * may come in either order. Sample then converts one value at a time, relying on ReadFormat having
 * admitted only the tag and bit combinations it handles.
 */
#include "platform/audio/WavReader.h"

#include "platform/core/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;

// Bytes are put together lowest first, so the result does not depend on the machine's byte order.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Is(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string& problem) {
    if (size < 16) {
        problem = "the format chunk is too short";
        return false;
    }
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // Capped just above the limit before the cast to int, so 3,000,000,000 becomes 384001 and is
    // refused by the range check below.
    f.sampleRate = static_cast<int>(std::min<std::uint32_t>(U32(p + 4), kMaxSampleRate + 1));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    // The extensible layout names the real format in the first two bytes of its sub-format.
    if (f.tag == kFormatExtensible && size >= 40) f.tag = U16(p + 24);
    // An extensible chunk under 40 bytes does not reach its sub-format, so its tag stays as it was
    // and matches neither case.
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) {
        problem = "unsupported sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
                  " bits (integer PCM of 8 to 32 bits or 32-bit float)";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        problem = "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo)";
        return false;
    }
    if (f.sampleRate <= 0 || f.sampleRate > kMaxSampleRate) {
        problem = "bad sample rate";
        return false;
    }
    // The conversion loop steps by bits / 8 with no padding, so a frame must be exactly that size:
    // 16-bit stereo gives 2 * 16 / 8 = 4.
    if (f.blockAlign != f.channels * f.bits / 8) {
        problem = "bad block alignment";
        return false;
    }
    return true;
}

float Sample(const std::uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        float v = 0;
        std::memcpy(&v, p, sizeof v);
        // Infinities and NaN become silence so that they cannot spread through later arithmetic.
        return std::isfinite(v) ? v : 0.0f;
    }
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned with 128 as the middle: 0 gives -1, 128 gives 0 and 255 about
        // 0.99.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
        const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                  (static_cast<std::uint32_t>(p[2]) << 16);
        // For example 0x800000 moves up to 0x80000000 and back down to -8388608, which divides to
        // -1.
        const auto value = static_cast<std::int32_t>(raw << 8) >> 8; // sign-extends the top byte
        return static_cast<float>(value) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

} // namespace

bool WavReader::Read(const std::filesystem::path& file, PcmData& out, std::string& problem) {
    out = PcmData{};
    std::string text;
    const SafeFile::Status status = SafeFile::Read(file, SafeFile::kMediaLimit, text, problem);
    if (status != SafeFile::Status::Ok) {
        problem =
            status == SafeFile::Status::Missing ? "cannot open the file" : "cannot open the file: " + problem;
        return false;
    }
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return Parse(bytes, out, problem);
}

bool WavReader::Parse(std::span<const std::uint8_t> bytes, PcmData& out, std::string& problem) {
    out = PcmData{};
    if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
        problem = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks follow one another, each padded to an even size; unknown ones are skipped.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t left = bytes.size() - at - 8;
        if (Is(chunk, "data")) {
            // This bounds the later reads of the samples. A data chunk that overruns the file is
            // an error, while another kind of chunk doing so only ends the walk.
            if (size > left) {
                problem = "truncated data: the file ends inside its samples";
                return false;
            }
            data = chunk + 8;
            dataSize = size;
        } else if (size > left) {
            break; // a broken trailing chunk after the samples is harmless
        } else if (Is(chunk, "fmt ")) {
            if (!ReadFormat(chunk + 8, size, format, problem)) return false;
            haveFormat = true;
        }
        // An odd size is followed by one pad byte: size 5 advances by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!haveFormat) {
        problem = "no format chunk";
        return false;
    }
    if (!data) {
        problem = "no data chunk";
        return false;
    }
    const auto bytesPerSample = static_cast<std::size_t>(format.bits / 8);
    // Only whole frames count: 10 bytes at 4 per frame give 2 frames, and the last 2 bytes are
    // dropped. An empty data chunk succeeds with no samples.
    const std::size_t frames = dataSize / static_cast<std::size_t>(format.blockAlign);
    out.channels = format.channels;
    out.sampleRate = format.sampleRate;
    out.samples.resize(frames * static_cast<std::size_t>(format.channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = Sample(data + i * bytesPerSample, format);
    return true;
}

} // namespace engine
