#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationDriver.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/core/SFX.h"
#include "toolkit/core/SFXInstance.h"

namespace Toolkit {

// The root of an effect template: particles, an animation, a sound and an optional camera shake,
// played as soon as an instance is taken from the pools. An effect never releases itself; a
// DelayedDestroy on the same template usually does.
class FX : public engine::Component {
    RF_OBJECT(FX)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("animator", animator);
        v("particlesArray", particlesArray);
        v("soundFx", soundFx);
        v("cameraTrigger", cameraTrigger);
        v("defaultSpawningCont", defaultSpawningCont);
        v("particles", particles);
    }

    // Called on the template, never on an instance. spawnerObj (default: defaultSpawningCont) gives
    // the instance its world placement; otherParent (default: spawnerObj) becomes its parent. Without
    // either the instance stays at the scene root, at the origin.
    engine::Ref<FX> PlayInstance(engine::Ref<engine::SceneObject> spawnerObj = {},
                                 engine::Ref<engine::SceneObject> otherParent = {});
    // The same on a template known by ref; the template must be alive.
    static engine::Ref<FX> PlayInstance(engine::Ref<FX> fx, engine::Ref<engine::SceneObject> spawnerObj,
                                        engine::Ref<engine::SceneObject> otherParent = {});
    // Plays fx when it is alive; an empty ref otherwise.
    static engine::Ref<FX> TryPlayInstance(engine::Ref<FX> fx, engine::Ref<engine::SceneObject> spawnerObj,
                                           engine::Ref<engine::SceneObject> otherParent);
    // Bindable entry point for content: PlayInstance with no arguments.
    void PlayNow();
    void PlayInternal();
    void PlayParticles();
    void StopParticles();

    template <class M>
    static void Methods(M& m) {
        m("PlayNow", &FX::PlayNow);
    }

    engine::Ref<engine::AnimationDriver> animator;                   // optional; gets the trigger "Play"
    std::vector<engine::Ref<engine::ParticleSystem>> particlesArray; // optional; all played
    SFX soundFx;               // optional; plays under the instance, so the sound follows the effect
    std::string cameraTrigger; // optional; fired on the main camera's FXCamAnimator
    engine::Ref<engine::SceneObject> defaultSpawningCont; // spawner used when the caller gives none
    engine::Ref<engine::ParticleSystem> particles;        // optional; played before the array

    // The sound started by the last play of this instance; none when it had nothing to play.
    engine::Ref<SFXInstance> SfxInstance() const { return sfxInstance_; }

private:
    engine::Ref<SFXInstance> sfxInstance_;
};

} // namespace Toolkit
