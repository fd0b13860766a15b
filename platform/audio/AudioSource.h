#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class AudioWorld;

// Plays a clip through a mixer group. Every sound is two-dimensional: the same in both ears whatever
// the source's place. A sound asked for in a frame starts at the end of that frame with the values the
// source has then, so code may set its pitch or volume right after Play. Changes of volume, pitch and
// loop reach a playing sound once a frame.
class AudioSource : public Component {
    RF_OBJECT(AudioSource)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("clip", clip);
        v("outputAudioMixerGroup", outputAudioMixerGroup);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("spatialBlend", spatialBlend);
    }

    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> outputAudioMixerGroup; // none: straight to the listener
    float volume = 1;                           // 0 to 1
    float pitch = 1;                            // playback rate, 0.01 to 3
    bool loop = false;
    bool playOnAwake = true; // plays whenever the object becomes active and the source enabled
    float spatialBlend = 0;  // 0: two-dimensional; the mixer plays every sound that way

    // Plays the clip from its beginning, restarting it when it plays already. Nothing without a clip
    // that holds a sound, and a warning for a source that is not active and enabled.
    void Play();
    void Stop();
    // True from Play until the sound ends (never for a looping one) or is stopped.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioWorld;

    VoiceSettings Settings() const;
    // The audio world's frame step: starts a sound asked for, refreshes a playing one. False once the
    // source has nothing playing.
    bool Sync(AudioEngine& engine);

    VoiceHandle voice_;
    bool startPending_ = false;
    bool tracked_ = false; // in its audio world's list
};

} // namespace engine
