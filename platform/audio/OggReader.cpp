/*
 * Turns Ogg Vorbis bytes into interleaved float samples, or only measures them. Read loads the
 * file and hands its bytes to Parse; Parse and Inspect both go through OpenChecked, which opens
 * the decoder and refuses headers outside the accepted channel counts and rates. Parse then
 * decodes to the end, whereas Inspect relies on the announced length alone. Failures travel back
 * as false with a text in the problem argument.
 */
#include "platform/audio/OggReader.h"

#include <stb_vorbis.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Lets unique_ptr close the decoder on every return path.
struct CloseVorbis {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

// The decoder over the bytes, once its headers pass the checks every sound file meets.
std::unique_ptr<stb_vorbis, CloseVorbis> OpenChecked(std::span<const std::uint8_t> bytes,
                                                     stb_vorbis_info& info, std::string& problem) {
    // The decoder takes its length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        problem = "the file is too large";
        return nullptr;
    }
    int error = 0;
    // The decoder reads from the caller's bytes without copying them, so they must outlive it.
    std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) {
        problem = "not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
        return nullptr;
    }
    info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 2) {
        problem = "only mono and stereo sounds are played";
        return nullptr;
    }
    if (info.sample_rate < 1 || info.sample_rate > 384000) {
        problem = "the sample rate is out of range";
        return nullptr;
    }
    return vorbis;
}

} // namespace

bool OggReader::ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& out,
                          std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open the file";
        out.clear();
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool OggReader::Read(const std::filesystem::path& file, PcmData& out, std::string& problem) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(file, bytes, problem)) {
        out = {};
        return false;
    }
    return Parse(bytes, out, problem);
}

bool OggReader::Inspect(std::span<const std::uint8_t> bytes, Info& out, std::string& problem) {
    out = {};
    stb_vorbis_info info{};
    const std::unique_ptr<stb_vorbis, CloseVorbis> vorbis = OpenChecked(bytes, info, problem);
    if (!vorbis) return false;
    // The decoder also answers 0 when it cannot find the length, so such a stream is refused here
    // even if Parse could decode it.
    const std::size_t frames = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (frames == 0) {
        problem = "the stream holds no sound";
        return false;
    }
    if (frames > static_cast<std::size_t>(info.sample_rate) * kMaxSeconds) {
        problem = "the sound is longer than " + std::to_string(kMaxSeconds) + " s";
        return false;
    }
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.frames = frames;
    return true;
}

bool OggReader::Parse(std::span<const std::uint8_t> bytes, PcmData& out, std::string& problem) {
    // Cleared first and filled only once decoding has succeeded, so each failing return leaves an
    // empty result.
    out = {};
    stb_vorbis_info info{};
    const std::unique_ptr<stb_vorbis, CloseVorbis> vorbis = OpenChecked(bytes, info, problem);
    if (!vorbis) return false;
    // The stream's own length, when it says, sizes the buffer once; it is never trusted beyond the cap.
    const std::size_t maxFrames = static_cast<std::size_t>(info.sample_rate) * kMaxSeconds;
    const std::size_t announced = stb_vorbis_stream_length_in_samples(vorbis.get());
    std::vector<float> samples;
    samples.reserve(std::min(announced, maxFrames) * static_cast<std::size_t>(info.channels));
    float chunk[4096];
    // 4096 floats hold 2048 stereo or 4096 mono frames. The decoder is told its room in floats but
    // answers in frames per channel.
    const int chunkFrames = static_cast<int>(std::size(chunk)) / info.channels;
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, chunk,
                                                                    chunkFrames * info.channels);
        if (frames <= 0) break;
        samples.insert(samples.end(), chunk, chunk + static_cast<std::size_t>(frames) * info.channels);
        // Checked after each chunk, so a stream whose announced length is wrong or absent
        // overshoots the cap by at most one chunk. At 44100 Hz the cap is 44100 * 600 = 26,460,000
        // frames.
        if (samples.size() > maxFrames * static_cast<std::size_t>(info.channels)) {
            problem = "the sound is longer than " + std::to_string(kMaxSeconds) + " s";
            return false;
        }
    }
    if (samples.empty()) {
        problem = "the stream holds no sound";
        return false;
    }
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.samples = std::move(samples);
    return true;
}

} // namespace engine
