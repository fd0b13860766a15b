#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEngine.h"

namespace engine {

// No sound: the voices move on at the pace of the frame clock without a sample being mixed, so that
// sounds still end on time (and their players clean up) in headless runs, in tests and on machines
// without a device.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(AudioEngine& engine) : engine_(engine) {}

    void Advance(float seconds) override;
    bool IsSoundDevice() const override { return false; }

private:
    static constexpr int kChunkFrames = 512;

    AudioEngine& engine_;
    double pendingFrames_ = 0; // the fraction of a frame carried to the next call
};

} // namespace engine
