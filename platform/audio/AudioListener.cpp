/*
 * Keeps two counts in the scene's AudioWorld: listeners between Awake and OnDestroy, and enabled
 * ones between OnEnable and OnDisable. Each +1 has a matching -1, so the callbacks must come in
 * pairs.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(AudioListener)

void AudioListener::Awake() {
    AudioWorld::Of(*GetSceneObject().GetScene()).CountListener(+1);
}

void AudioListener::OnEnable() {
    AudioWorld::Of(*GetSceneObject().GetScene()).CountEnabledListener(+1);
}

void AudioListener::OnDisable() {
    AudioWorld::Of(*GetSceneObject().GetScene()).CountEnabledListener(-1);
}

void AudioListener::OnDestroy() {
    AudioWorld::Of(*GetSceneObject().GetScene()).CountListener(-1);
}

} // namespace engine
