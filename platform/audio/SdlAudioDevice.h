#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioEngine.h"

namespace engine {

// The default SDL audio device, opened for 32-bit float stereo at the mixer's rate (SDL converts to
// whatever the hardware wants); its callback mixes straight into the device's buffer.
class SdlAudioDevice : public AudioDevice {
public:
    // Empty when SDL has no audio driver or no device opens.
    static std::unique_ptr<SdlAudioDevice> Open(AudioEngine& engine);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Advance(float) override {}
    bool IsSoundDevice() const override { return true; }

private:
    explicit SdlAudioDevice(std::uint32_t device) : device_(device) {}

    std::uint32_t device_; // SDL's device id
};

} // namespace engine
