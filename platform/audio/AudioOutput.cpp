/*
 * Owns the process's one audio device and the silent-run flag, both kept in function statics.
 * Start replaces the device, and calls for the current one go through Device, which falls back on
 * a null device.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
    // The mixer is made first, so that it outlives a device still open when the program exits.
    AudioEngine::Instance();
    static std::unique_ptr<AudioDevice> device;
    return device;
}

AudioDevice& Device() {
    std::unique_ptr<AudioDevice>& device = Current();
    // Made on first need, which covers a headless run, a sound device that failed to open, and use
    // before Start or after Stop.
    if (!device) device = std::make_unique<NullAudioDevice>(AudioEngine::Instance());
    return *device;
}

bool& SilentRun() {
    static bool silent = false;
    return silent;
}

} // namespace

void AudioOutput::Start(bool headless) {
    // Must come before the flag is set below, because Stop clears it; it also closes the old
    // device before another is opened.
    Stop();
    if (headless) {
        SilentRun() = true;
        Debug::Log(kHeadlessLine);
        return;
    }
    if (std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(AudioEngine::Instance())) {
        Current() = std::move(device);
        return;
    }
    Debug::Log(kNoDeviceLine);
}

void AudioOutput::Stop() {
    Current().reset();
    SilentRun() = false;
}

bool AudioOutput::Silent() {
    return SilentRun();
}

bool AudioOutput::HasSoundDevice() {
    return Device().IsSoundDevice();
}

void AudioOutput::Advance(float seconds) {
    Device().Advance(seconds);
}

} // namespace engine
