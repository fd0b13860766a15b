/*
 * Opens the default output and lets SDL pull the mix through a callback. Open hands the engine's
 * address to SDL as user data, so the engine must outlive the device. Each successful start of the
 * audio subsystem is paired with one quit: at once when no device opens, otherwise in the
 * destructor.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr Uint16 kBufferFrames = 512; // about 12 ms at 44.1 kHz

void SDLCALL MixCallback(void* user, Uint8* stream, int length) {
    // The length is in bytes; a stereo frame is two 4-byte floats, so 4096 bytes hold 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioEngine::kChannels);
    static_cast<AudioEngine*>(user)->MixInto(reinterpret_cast<float*>(stream), frames);
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioEngine& engine) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{};
    want.freq = AudioEngine::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioEngine::kChannels;
    want.samples = kBufferFrames;
    want.callback = &MixCallback;
    want.userdata = &engine;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts from our format to the device's, so the callback's is fixed.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; this starts the callback, which runs on SDL's own audio thread.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(device));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
