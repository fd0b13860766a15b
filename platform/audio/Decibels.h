#pragma once

namespace engine {

// Mixer levels are decibels: 0 dB leaves a signal unchanged, -80 dB and below is silence, +20 dB is
// the loudest a level goes.
struct Decibels {
    static constexpr float kSilence = -80.0f;
    static constexpr float kMaximum = 20.0f;

    // 10^(dB/20); 0 at or below kSilence; levels above kMaximum count as kMaximum.
    static float ToGain(float decibels);
    // 20·log10(gain), with gains at or below 0.0001 giving kSilence.
    static float FromGain(float gain);
};

} // namespace engine
