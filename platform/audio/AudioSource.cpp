/*
 * Starting a sound takes two steps: Play only marks the source as pending and enters it in its
 * scene's audio world, and Sync, run by that world, turns the mark into a voice. From then on Sync
 * pushes the current settings to the voice until the engine reports that it has ended. Stop drops
 * both the mark and the voice at once.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioWorld.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <algorithm>

namespace engine {

RF_OBJECT_IMPL(AudioSource)

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Cannot play a disabled audio source", this);
        return;
    }
    const AudioClip* sound = clip.TryGet();
    if (!sound || sound->Frames() == 0) return;
    Stop();
    startPending_ = true;
    AudioWorld::Of(*GetSceneObject().GetScene()).Track(*this);
}

void AudioSource::Stop() {
    startPending_ = false;
    if (voice_) AudioEngine::Instance().Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    return startPending_ || (voice_ && AudioEngine::Instance().IsPlaying(voice_));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Only the source's own volume is clamped; its product with the group's gain is not, and the pitch
// is passed on as it stands.
VoiceSettings AudioSource::Settings() const {
    const AudioMixerGroup* group = outputAudioMixerGroup.TryGet();
    return {std::clamp(volume, 0.0f, 1.0f) * (group ? group->EffectiveGain() : 1.0f), pitch, loop};
}

bool AudioSource::Sync(AudioEngine& engine) {
    if (startPending_) {
        startPending_ = false;
        const AudioClip* sound = clip.TryGet();
        if (!sound)
            voice_ = {};
        else if (sound->Streamed())
            voice_ = engine.StartStream(sound->OpenStream(), Settings());
        else
            voice_ = engine.Start(sound->Data(), Settings());
        // A start that yields no voice reports false, so the world forgets the source in the same
        // step.
        return static_cast<bool>(voice_);
    }
    if (!voice_) return false;
    if (!engine.IsPlaying(voice_)) {
        voice_ = {};
        return false;
    }
    engine.Update(voice_, Settings());
    return true;
}

} // namespace engine
