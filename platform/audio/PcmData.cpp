/*
 * Changes a sound's rate by walking the output frames, finding each one's fractional place in the
 * source and blending the two frames around it.
 */
#include "platform/audio/PcmData.h"

#include <algorithm>
#include <cmath>

namespace engine {

PcmData Resample(const PcmData& source, int targetRate) {
    if (source.sampleRate == targetRate || source.sampleRate <= 0 || targetRate <= 0) return source;
    PcmData out;
    out.channels = source.channels;
    out.sampleRate = targetRate;
    const std::size_t inFrames = source.Frames();
    if (inFrames == 0) return out;
    const double ratio = static_cast<double>(source.sampleRate) / targetRate;
    const auto outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(inFrames) * targetRate / source.sampleRate));
    const auto channels = static_cast<std::size_t>(source.channels);
    out.samples.resize(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * ratio;
        // From 22050 to 44100 Hz the ratio is 0.5, so output frame 3 sits at 1.5 and mixes frames
        // 1 and 2 half and half. Both indices are held to the last frame, since the final outputs
        // can lie past it.
        const auto i0 = std::min(static_cast<std::size_t>(at), inFrames - 1);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const auto frac = static_cast<float>(at - static_cast<double>(i0));
        for (std::size_t c = 0; c < channels; ++c) {
            const float a = source.samples[i0 * channels + c];
            const float b = source.samples[i1 * channels + c];
            out.samples[f * channels + c] = a + (b - a) * frac;
        }
    }
    return out;
}

} // namespace engine
