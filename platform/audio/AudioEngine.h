#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/OggStream.h"
#include "platform/audio/PcmData.h"

namespace engine {

// A playing sound of the mixer: a slot and the generation the slot had when the sound took it.
struct VoiceHandle {
    std::uint32_t slot = 0; // 0 means none
    std::uint32_t generation = 0;

    explicit operator bool() const { return slot != 0; }
    bool operator==(const VoiceHandle&) const = default;
};

// What a voice plays with; set at its start and refreshed every frame by the scene's audio world.
struct VoiceSettings {
    float gain = 1;  // linear: the source's volume times its mixer groups' gains
    float pitch = 1; // playback rate, 0.01 to 3; a higher pitch also shortens the sound
    bool loop = false;
};

// The mixing core: a fixed table of voices summed into stereo frames at kSampleRate. The main thread
// starts, updates and stops voices; MixInto runs on the sound device's thread (or on the main thread
// under the null back end and in tests). One short lock guards the table, and mixing never allocates:
// a voice keeps its samples alive through a shared pointer that only the main thread lets go of.
class AudioEngine {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 32;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;
    // The master output never goes beyond this level (about -0.4 dB below full scale).
    static constexpr float kLimiterCeiling = 0.95f;
    static constexpr float kLimiterRelease = 0.15f; // s for the limiter's gain to come most of the way back

    // The process's mixer, which the sound output pulls from.
    static AudioEngine& Instance();

    // Starts a sound from its beginning. With every voice busy, the oldest sound that does not loop
    // makes way. An empty handle when there is nothing to play or no voice can be had.
    VoiceHandle Start(std::shared_ptr<const PcmData> pcm, const VoiceSettings& settings);
    // The same for a sound decoded as it plays (the music); the voice owns the stream.
    VoiceHandle StartStream(std::unique_ptr<OggStream> stream, const VoiceSettings& settings);
    // A change of gain glides over the next mixed buffer, so that level changes do not click.
    void Update(VoiceHandle voice, const VoiceSettings& settings);
    void Stop(VoiceHandle voice);
    void StopAll();
    // False once the sound has ended, was stopped or lost its voice to another.
    bool IsPlaying(VoiceHandle voice) const;
    int PlayingCount() const;

    // The listener's level on top of every voice, 0 to 1.
    void SetMasterGain(float gain);
    float MasterGain() const;
    // A paused mixer outputs silence and holds every voice where it is.
    void SetPaused(bool paused);

    // Overwrites `frames` stereo frames (left, right interleaved) with the mix and moves the voices on.
    // The mix goes through the master limiter: no sample exceeds kLimiterCeiling.
    void MixInto(float* out, int frames);
    // Moves the voices on by `frames` exactly as MixInto would, without computing a sample: for an
    // output that would throw the mix away. Sounds still end on time.
    void Skip(int frames);

private:
    enum class VoiceState : std::uint8_t { Free, Playing, Ended };

    struct Voice {
        std::shared_ptr<const PcmData> pcm; // or
        std::unique_ptr<OggStream> stream;
        VoiceSettings settings;
        double position = 0;   // frames into the sound
        float appliedGain = 0; // gain × master reached at the end of the last mixed buffer
        VoiceState state = VoiceState::Free;
        std::uint32_t generation = 0;
        std::uint64_t startOrder = 0;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    Voice* FreeOrOldest();
    Voice* Claim(const VoiceSettings& settings);
    VoiceHandle HandleOf(const Voice& voice) const;
    void MixVoice(Voice& voice, float* out, int frames) const;
    template <class Sound>
    void MixSound(Voice& voice, Sound& sound, float* out, int frames) const;
    static void SkipVoice(Voice& voice, int frames);
    void Limit(float* out, int frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_{};
    std::uint64_t starts_ = 0;
    float masterGain_ = 1;
    bool paused_ = false;
    float limiterGain_ = 1; // the master limiter's gain at the end of the last mixed buffer
};

} // namespace engine
