#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in -1..1 (left first for stereo).
struct PcmData {
    int channels = 1;       // 1 (mono) or 2 (stereo)
    int sampleRate = 44100; // frames per second
    std::vector<float> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// The same sound at another rate, by linear interpolation between neighbouring frames. Good enough
// for the game's short effects; an unchanged copy when the rates already match.
PcmData Resample(const PcmData& source, int targetRate);

} // namespace engine
