/*
 * Reaches the current scene's atlas through its render world, giving null when scene, font or
 * atlas is missing.
 */
#include "platform/render/FontAtlas.h"

#include "platform/render/Font.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Scene.h"

namespace engine {

FontAtlas* FontAtlas::Default() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    Font* font = RenderWorld::Of(*scene).GameFont().TryGet();
    return font ? font->Atlas() : nullptr;
}

} // namespace engine
