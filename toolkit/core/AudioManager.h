#pragma once

#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TimedRoutine.h"

namespace Toolkit {

// Switches the sound-effect and music groups of the mixer on and off (the player's audio setting),
// mutes everything through the listener, and plays or cross-fades the music. It holds at most one
// current music source and at most one running cross-fade; starting music or a cross-fade replaces both.
class AudioManager : public engine::Component {
    RF_OBJECT(AudioManager)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("mixer", mixer);
        v("listener", listener);
        v("sfxVolumeParamName", sfxVolumeParamName);
        v("musicVolumeParamName", musicVolumeParamName);
    }

    static constexpr float kEnabledLevel = 0;     // dB
    static constexpr float kDisabledLevel = -100; // dB, below the mixer's silence

    engine::Ref<engine::AudioMixer> mixer;
    engine::Ref<engine::AudioListener> listener;         // optional: the master switch
    std::string sfxVolumeParamName;                      // exposed volume parameter of the sound-effect group
    std::string musicVolumeParamName;                    // exposed volume parameter of the music group
    engine::Ref<engine::AudioSource> currentMusicSource; // playing or fading in now
    engine::RoutineHandle crossFadeRoutine;              // the running cross-fade, if any

    void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
    void SetMasterEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    // The exposed parameter to 0 dB (enabled) or -100 dB (disabled).
    void SetGroupEnabled(const std::string& paramName, bool enabled);

    void StopCurrentMusic();
    void PlayMusic(engine::Ref<engine::AudioSource> source);
    void StopCrossFade();
    // Fades the current music out and newSource in over duration seconds of game time.
    void CrossFadeMusic(engine::Ref<engine::AudioSource> newSource, float duration);
    engine::TimedRoutine CrossFadeRoutine(engine::Ref<engine::AudioSource> prevSource,
                                          engine::Ref<engine::AudioSource> newSource, float duration);

private:
    bool crossFadeRunning_ = false; // a fade of zero length ends before its handle is stored
    // The source the running fade takes out: stopped with the fade, so that an interrupted fade never
    // leaves it playing at part volume.
    engine::Ref<engine::AudioSource> fadingOut_;
};

} // namespace Toolkit
