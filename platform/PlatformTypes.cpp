/*
 * Enters the engine's scene, navigation, physics, animation, rendering, UI and audio classes into
 * the shared type registry through one explicit list. Each class is named as a template argument,
 * so the list is fixed at compile time, and a new platform class is not picked up by this function
 * until a line for it is added.
 */
#include "platform/PlatformTypes.h"

#include "platform/anim/AnimationDriver.h"
#include "platform/anim/ProceduralMotion.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRichText.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"

namespace engine {

// Keeps no flag of its own to notice a second call: being idempotent rests on Register accepting a
// type that it already holds.
void RegisterPlatformTypes() {
    // Bound by reference, so that the entries go into the shared instance and outlast this call.
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<SceneObject>();
    r.Register<NavSurface>();
    r.Register<PhysicsBody>();
    r.Register<BoxCollider>();
    r.Register<SphereCollider>();
    r.Register<CapsuleCollider>();
    r.Register<MeshCollider>();
    r.Register<AnimationDriver>();
    r.Register<ProceduralMotion>();
    r.Register<Material>();
    r.Register<MeshRenderer>();
    r.Register<SkinnedMeshRenderer>();
    r.Register<SpriteRenderer>();
    r.Register<ParticleSystem>();
    r.Register<WorldText>();
    r.Register<Camera>();
    r.Register<UiCanvas>();
    r.Register<UiRect>();
    r.Register<UiGraphic>();
    r.Register<UiImage>();
    r.Register<UiText>();
    r.Register<UiRichText>();
    r.Register<UiButton>();
    r.Register<UiToggle>();
    r.Register<UiInputField>();
    r.Register<UiGroup>();
    r.Register<AudioClip>();
    r.Register<AudioMixerGroup>();
    r.Register<AudioMixer>();
    r.Register<AudioSource>();
    r.Register<AudioListener>();
}

} // namespace engine
