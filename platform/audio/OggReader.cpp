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

struct CloseVorbis {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

} // namespace

bool OggReader::Read(const std::filesystem::path& file, PcmData& out, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open the file";
        out = {};
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Parse(bytes, out, problem);
}

bool OggReader::Parse(std::span<const std::uint8_t> bytes, PcmData& out, std::string& problem) {
    out = {};
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        problem = "the file is too large";
        return false;
    }
    int error = 0;
    const std::unique_ptr<stb_vorbis, CloseVorbis> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) {
        problem = "not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.channels > 2) {
        problem = "only mono and stereo sounds are played";
        return false;
    }
    if (info.sample_rate < 1 || info.sample_rate > 384000) {
        problem = "the sample rate is out of range";
        return false;
    }
    // The stream's own length, when it says, sizes the buffer once; it is never trusted beyond the cap.
    const std::size_t maxFrames = static_cast<std::size_t>(info.sample_rate) * kMaxSeconds;
    const std::size_t announced = stb_vorbis_stream_length_in_samples(vorbis.get());
    std::vector<float> samples;
    samples.reserve(std::min(announced, maxFrames) * static_cast<std::size_t>(info.channels));
    float chunk[4096];
    const int chunkFrames = static_cast<int>(std::size(chunk)) / info.channels;
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, chunk,
                                                                    chunkFrames * info.channels);
        if (frames <= 0) break;
        samples.insert(samples.end(), chunk, chunk + static_cast<std::size_t>(frames) * info.channels);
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
