#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioEngine& AudioEngine::Instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::Voice* AudioEngine::Find(VoiceHandle voice) {
    if (voice.slot == 0 || voice.slot > kMaxVoices) return nullptr;
    Voice& v = voices_[voice.slot - 1];
    return v.generation == voice.generation && v.state != VoiceState::Free ? &v : nullptr;
}

const AudioEngine::Voice* AudioEngine::Find(VoiceHandle voice) const {
    return const_cast<AudioEngine*>(this)->Find(voice);
}

AudioEngine::Voice* AudioEngine::FreeOrOldest() {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (v.state != VoiceState::Playing) return &v;
        if (!v.settings.loop && (!oldest || v.startOrder < oldest->startOrder)) oldest = &v;
    }
    return oldest;
}

// The voice a new sound takes, set up but for its samples; null when none can be had. Under the lock.
AudioEngine::Voice* AudioEngine::Claim(const VoiceSettings& settings) {
    Voice* v = FreeOrOldest();
    if (!v) return nullptr;
    v->settings = settings;
    v->settings.pitch = std::clamp(settings.pitch, kMinPitch, kMaxPitch);
    v->position = 0;
    v->appliedGain = settings.gain * masterGain_;
    v->state = VoiceState::Playing;
    v->startOrder = ++starts_;
    ++v->generation;
    return v;
}

VoiceHandle AudioEngine::HandleOf(const Voice& v) const {
    return {static_cast<std::uint32_t>(&v - voices_.data()) + 1, v.generation};
}

VoiceHandle AudioEngine::Start(std::shared_ptr<const PcmData> pcm, const VoiceSettings& settings) {
    if (!pcm || pcm->Frames() == 0) return {};
    std::lock_guard lock(mutex_);
    Voice* v = Claim(settings);
    if (!v) return {};
    v->pcm = std::move(pcm); // the previous sound of the slot, if any, is let go of here
    v->stream.reset();
    return HandleOf(*v);
}

VoiceHandle AudioEngine::StartStream(std::unique_ptr<OggStream> stream, const VoiceSettings& settings) {
    if (!stream || stream->Frames() == 0) return {};
    std::lock_guard lock(mutex_);
    Voice* v = Claim(settings);
    if (!v) return {};
    v->pcm.reset();
    v->stream = std::move(stream);
    return HandleOf(*v);
}

void AudioEngine::Update(VoiceHandle voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->settings = settings;
        v->settings.pitch = std::clamp(settings.pitch, kMinPitch, kMaxPitch);
    }
}

void AudioEngine::Stop(VoiceHandle voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Free;
        v->pcm.reset();
        v->stream.reset();
    }
}

void AudioEngine::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        v.state = VoiceState::Free;
        v.pcm.reset();
        v.stream.reset();
    }
}

bool AudioEngine::IsPlaying(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && v->state == VoiceState::Playing;
}

int AudioEngine::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.state == VoiceState::Playing; }));
}

void AudioEngine::SetMasterGain(float gain) {
    std::lock_guard lock(mutex_);
    masterGain_ = std::clamp(gain, 0.0f, 1.0f);
}

float AudioEngine::MasterGain() const {
    std::lock_guard lock(mutex_);
    return masterGain_;
}

void AudioEngine::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void AudioEngine::MixInto(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_)
        if (v.state == VoiceState::Playing) MixVoice(v, out, frames);
    Limit(out, frames);
}

void AudioEngine::Skip(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& v : voices_)
        if (v.state == VoiceState::Playing) {
            SkipVoice(v, frames);
            v.appliedGain = v.settings.gain * masterGain_;
        }
}

// MixVoice's walk through the sound, step for step, so that a skipped voice ends on the very frame a
// mixed one would.
void AudioEngine::SkipVoice(Voice& v, int frames) {
    const double end = static_cast<double>(v.pcm ? v.pcm->Frames() : v.stream->Frames());
    const int rate = v.pcm ? v.pcm->sampleRate : v.stream->SampleRate();
    const double step = static_cast<double>(v.settings.pitch) * rate / kSampleRate;
    double position = v.position;
    for (int i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!v.settings.loop) break;
            position = std::fmod(position, end);
        }
        position += step;
    }
    v.position = position;
    if (!v.settings.loop && position >= end) v.state = VoiceState::Ended;
}

// A peak limiter on the master output: while the mix stays under the ceiling it passes untouched;
// a frame that would go over it lowers the gain at once just enough, and the gain then recovers
// smoothly over kLimiterRelease, so loud moments get quieter instead of clipping.
void AudioEngine::Limit(float* out, int frames) {
    static const float recovery = 1.0f - std::exp(-1.0f / (kLimiterRelease * kSampleRate));
    float gain = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        if (peak * gain > kLimiterCeiling) gain = kLimiterCeiling / peak;
        // The clamp only catches the rounding of the division.
        left = std::clamp(left * gain, -kLimiterCeiling, kLimiterCeiling);
        right = std::clamp(right * gain, -kLimiterCeiling, kLimiterCeiling);
        gain += (1.0f - gain) * recovery;
    }
    limiterGain_ = gain;
}

namespace {

// The two ways a voice holds its frames, read alike by the mixing loop.
struct DecodedFrames {
    const PcmData& pcm;
    std::size_t Length() const { return pcm.Frames(); }
    int Rate() const { return pcm.sampleRate; }
    int Channels() const { return pcm.channels; }
    const float* Frame(std::size_t index) const {
        return pcm.samples.data() + index * static_cast<std::size_t>(pcm.channels);
    }
};

struct StreamedFrames {
    OggStream& stream;
    std::size_t Length() const { return stream.Frames(); }
    int Rate() const { return stream.SampleRate(); }
    int Channels() const { return stream.Channels(); }
    const float* Frame(std::size_t index) const { return stream.Frame(index); }
};

} // namespace

void AudioEngine::MixVoice(Voice& v, float* out, int frames) const {
    if (v.pcm) {
        DecodedFrames sound{*v.pcm};
        MixSound(v, sound, out, frames);
    } else {
        StreamedFrames sound{*v.stream};
        MixSound(v, sound, out, frames);
    }
}

// Reads the sound at a fractional position (linear interpolation between frames) and adds it to both
// channels. A sound that does not loop ends as its position passes its last frame; marking it Ended is
// all the mixing thread does to it. The first frame's samples are taken before the second is asked
// for, which may move a stream's window on.
template <class Sound>
void AudioEngine::MixSound(Voice& v, Sound& sound, float* out, int frames) const {
    const std::size_t length = sound.Length();
    const double end = static_cast<double>(length);
    const bool stereo = sound.Channels() == 2;
    const double step = static_cast<double>(v.settings.pitch) * sound.Rate() / kSampleRate;
    const float target = v.settings.gain * masterGain_;
    const float glide = (target - v.appliedGain) / static_cast<float>(frames);
    float gain = v.appliedGain;
    double position = v.position;
    for (int i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!v.settings.loop) break;
            position = std::fmod(position, end);
        }
        const auto i0 = static_cast<std::size_t>(position);
        const std::size_t i1 = i0 + 1 < length ? i0 + 1 : (v.settings.loop ? 0 : i0);
        const auto frac = static_cast<float>(position - static_cast<double>(i0));
        gain += glide;
        const float* a = sound.Frame(i0);
        const float a0 = a[0];
        const float a1 = stereo ? a[1] : a0;
        const float* b = sound.Frame(i1);
        const float b0 = b[0];
        const float b1 = stereo ? b[1] : b0;
        const float left = a0 + (b0 - a0) * frac;
        const float right = a1 + (b1 - a1) * frac;
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        position += step;
    }
    v.position = position;
    v.appliedGain = target;
    if (!v.settings.loop && position >= end) v.state = VoiceState::Ended;
}

} // namespace engine
