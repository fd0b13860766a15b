/*
 * Converts levels between decibels and linear amplitude: -20 dB is a gain of 0.1.
 */
#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Decibels::ToGain(float decibels) {
    if (decibels <= kSilence) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaximum) / 20.0f);
}

float Decibels::FromGain(float gain) {
    // The floor keeps zero out of the logarithm: log10(0.0001) is -4, giving -80.
    return 20.0f * std::log10(std::max(gain, 0.0001f));
}

} // namespace engine
