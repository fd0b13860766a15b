#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneNode.h"
#include "toolkit/core/SFXInstance.h" // complete for the field list's reference to it

namespace Toolkit {

// An authored sound effect, embedded in the components that play it: a clip, the mixer group it goes
// to, and optionally a player template to use instead of the plain one. Playing it makes a short-lived
// player object that destroys itself once the sound has ended.
struct SFX {
    template <class V>
    void Fields(V& v) {
        v("customTemplate", customTemplate);
        v("clip", clip);
        v("group", group);
    }

    engine::Ref<SFXInstance> customTemplate; // optional player template (its root's SFXInstance)
    engine::Ref<engine::AudioClip> clip;     // optional with a custom template that has its own
    engine::Ref<engine::AudioMixerGroup> group;

    // Plays the sound under parent (nullptr: at the scene root), at its origin. None when there is
    // nothing to play.
    engine::Ref<SFXInstance> Play(engine::SceneNode* parent) const;
    engine::Ref<SFXInstance> Instanciate(engine::SceneNode* parent) const;
    // A new object of the running scene with a two-dimensional source that plays on awake and an
    // SFXInstance that destroys it at the end of the sound.
    static engine::Ref<SFXInstance> createDefaultInstance();
};

} // namespace Toolkit
