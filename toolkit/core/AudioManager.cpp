#include "toolkit/core/AudioManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(AudioManager)

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
    SetMasterEnabled(masterEnabled);
    SetMusicEnabled(musicEnabled);
    SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
    if (listener.alive()) listener->SetEnabled(enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) {
    SetGroupEnabled(musicVolumeParamName, enabled);
}

void AudioManager::SetSFXEnabled(bool enabled) {
    SetGroupEnabled(sfxVolumeParamName, enabled);
}

void AudioManager::SetGroupEnabled(const std::string& paramName, bool enabled) {
    if (!mixer.alive()) {
        engine::Debug::LogError("The audio manager has no mixer", this);
        return;
    }
    if (!mixer->SetFloat(paramName, enabled ? kEnabledLevel : kDisabledLevel))
        engine::Debug::LogWarning("The mixer has no exposed parameter \"" + paramName + "\"", this);
}

void AudioManager::StopCurrentMusic() {
    if (!currentMusicSource.IsSet()) return;
    if (currentMusicSource.alive()) currentMusicSource->Stop();
    currentMusicSource.Reset();
}

void AudioManager::PlayMusic(engine::Ref<engine::AudioSource> source) {
    StopCrossFade();
    StopCurrentMusic();
    if (!source.alive()) return;
    source->volume = 1;
    source->Play();
    currentMusicSource = source;
}

void AudioManager::StopCrossFade() {
    if (!crossFadeRunning_) return;
    StopRoutine(crossFadeRoutine);
    crossFadeRoutine = {};
    crossFadeRunning_ = false;
    if (fadingOut_.alive() && fadingOut_ != currentMusicSource) fadingOut_->Stop();
    fadingOut_.Reset();
}

void AudioManager::CrossFadeMusic(engine::Ref<engine::AudioSource> newSource, float duration) {
    StopCrossFade();
    const engine::Ref<engine::AudioSource> prevSource = currentMusicSource;
    currentMusicSource = newSource;
    fadingOut_ = prevSource;
    crossFadeRunning_ = true;
    const engine::RoutineHandle handle = StartRoutine(CrossFadeRoutine(prevSource, newSource, duration));
    if (crossFadeRunning_) crossFadeRoutine = handle;
    if (!handle) crossFadeRunning_ = false; // an inactive manager cannot fade
}

// Volumes follow the fade's progress once a frame, after the frame's rendering; the last step leaves
// the new source just under full volume, and a fade of no length stops the old source at once.
engine::TimedRoutine AudioManager::CrossFadeRoutine(engine::Ref<engine::AudioSource> prevSource,
                                                    engine::Ref<engine::AudioSource> newSource,
                                                    float duration) {
    if (newSource.alive()) newSource->Play();
    // Summed in double: sixty float steps of 1/60 fall just short of one second, which would add a
    // sixty-first step to a one-second fade at 60 frames a second.
    double t = 0;
    while (t < duration) {
        const auto progress = static_cast<float>(t / duration);
        if (prevSource.alive()) prevSource->volume = 1 - progress;
        if (newSource.alive()) newSource->volume = progress;
        co_await engine::EndOfFrame{};
        t += engine::Time::Delta();
    }
    if (prevSource.alive()) prevSource->Stop();
    crossFadeRoutine = {};
    crossFadeRunning_ = false;
    fadingOut_.Reset();
}

} // namespace Toolkit
