/*
 * Puts a text on its scene's render list when it is enabled and takes it off again when it is
 * disabled.
 */
#include "platform/render/WorldText.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(WorldText)

void WorldText::OnEnable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Texts().Add(*this);
}

void WorldText::OnDisable() {
    RenderWorld::Of(*GetSceneObject().GetScene()).Texts().Remove(*this);
}

} // namespace engine
