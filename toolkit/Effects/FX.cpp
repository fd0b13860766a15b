/*
 * Plays an effect on a copy of this object, which serves as the template and is not played itself
 * by PlayInstance. The copy comes from the pools manager, is activated, starts its animator,
 * particles, sound and camera trigger, and then takes the spawner's pose. The animator, the
 * particle systems and the camera part are optional and skipped when unset.
 */
#include "toolkit/Effects/FX.h"

#include "platform/render/Camera.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Effects/FXCamAnimator.h"
#include "toolkit/Pooling/PoolsManager.h"

namespace Toolkit {

RF_OBJECT_IMPL(FX)

engine::Ref<FX> FX::PlayInstance(engine::Ref<engine::SceneObject> spawnerObj,
                                 engine::Ref<engine::SceneObject> otherParent) {
    // The fallbacks chain: no spawner means defaultSpawningCont, and no parent means the spawner.
    // With neither, the copy gets no parent and is not moved.
    if (!spawnerObj.alive()) spawnerObj = defaultSpawningCont;
    if (!otherParent.alive()) otherParent = spawnerObj;
    engine::SceneNode* parent = otherParent.alive() ? &otherParent->Node() : nullptr;
    const engine::Ref<FX> instance =
        Pooling::PoolsManager::InstantiateTemplate(engine::Ref<FX>(this), parent);
    instance->GetSceneObject().SetActive(true);
    instance->PlayInternal();
    if (parent && spawnerObj.alive()) {
        const engine::SceneNode& spawner = spawnerObj->Node();
        // The pose follows the spawner even when the copy hangs under a different parent.
        instance->Node().SetPositionAndRotation(spawner.Position(), spawner.Rotation());
    }
    return instance;
}

engine::Ref<FX> FX::PlayInstance(engine::Ref<FX> fx, engine::Ref<engine::SceneObject> spawnerObj,
                                 engine::Ref<engine::SceneObject> otherParent) {
    // Needs a live fx; TryPlayInstance is the variant that takes an empty reference and returns an
    // empty one.
    return fx->PlayInstance(spawnerObj, otherParent);
}

engine::Ref<FX> FX::TryPlayInstance(engine::Ref<FX> fx, engine::Ref<engine::SceneObject> spawnerObj,
                                    engine::Ref<engine::SceneObject> otherParent) {
    if (!fx.alive()) return {};
    return fx->PlayInstance(spawnerObj, otherParent);
}

void FX::PlayNow() {
    PlayInstance();
}

void FX::PlayInternal() {
    if (animator.alive()) animator->SetTrigger("Play");
    PlayParticles();
    // PlayInstance calls this on the copy, so the sound handle is kept there and not in the
    // template.
    sfxInstance_ = soundFx.Play(&Node());
    // Only the camera part is left from here on, so the early returns skip nothing else.
    if (cameraTrigger.empty()) return;
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera.alive()) return;
    if (const engine::Ref<FXCamAnimator> camAnimator = camera->GetComponent<FXCamAnimator>();
        camAnimator.alive())
        camAnimator->Trigger(cameraTrigger);
}

void FX::PlayParticles() {
    if (particles.alive()) particles->Play();
    // The array adds to the single reference above, and its empty slots are passed over.
    for (const engine::Ref<engine::ParticleSystem>& system : particlesArray)
        if (system.alive()) system->Play();
}

void FX::StopParticles() {
    if (particles.alive()) particles->Stop();
    for (const engine::Ref<engine::ParticleSystem>& system : particlesArray)
        if (system.alive()) system->Stop();
}

} // namespace Toolkit
