/*
 * Builds a player object for one sound effect and starts it. Play gets an instance from
 * Instanciate, which copies the custom template or falls back to createDefaultInstance, then lays
 * this effect's clip and group over the instance's source.
 */
#include "toolkit/core/SFX.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "toolkit/core/SFXInstance.h"

namespace Toolkit {

engine::Ref<SFXInstance> SFX::Play(engine::SceneNode* parent) const {
    if (!customTemplate.alive() && !clip.alive()) return {};
    const engine::Ref<SFXInstance> instance = Instanciate(parent);
    if (!instance.alive()) return {};
    const engine::Ref<engine::AudioSource> source = instance->audioSource;
    if (source.alive()) {
        // Unset fields leave the source as it is, so a template keeps its own clip and mixer
        // group.
        if (clip.alive()) source->clip = clip;
        if (group.alive()) source->outputAudioMixerGroup = group;
    }
    const engine::AudioClip* played = source.alive() ? source->clip.TryGet() : nullptr;
    instance->GetSceneObject().SetName(played ? "SFX_" + played->GetName() : std::string("SFX_noclip"));
    // The clip is set after the source was created, so playback starts explicitly; an
    // auto-destroying instance that is not playing is removed at its next Update.
    if (source.alive()) source->Play();
    return instance;
}

engine::Ref<SFXInstance> SFX::Instanciate(engine::SceneNode* parent) const {
    const engine::Ref<SFXInstance> instance = customTemplate.alive()
                                                  ? engine::Scene::Instantiate(*customTemplate, nullptr)
                                                  : createDefaultInstance();
    if (!instance.alive()) return {};
    engine::SceneNode& node = instance->Node();
    node.SetParent(parent, true);
    // Must follow SetParent, because the zero is relative to the new parent.
    node.SetLocalPosition(engine::Vec3::Zero());
    return instance;
}

engine::Ref<SFXInstance> SFX::createDefaultInstance() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return {};
    engine::SceneObject& object = scene->CreateObject("SFX");
    const engine::Ref<engine::AudioSource> source = object.AddComponent<engine::AudioSource>();
    source->spatialBlend = 0;
    source->playOnAwake = true;
    const engine::Ref<SFXInstance> instance = object.AddComponent<SFXInstance>();
    instance->autoDestroyOnEnd = true;
    instance->audioSource = source;
    return instance;
}

} // namespace Toolkit
