#include "platform/render/RenderRegistry.h"

#include "platform/render/RenderWorld.h"

namespace engine {
namespace {

// With no scene there is nothing to draw: the lists of a world that stays empty.
RenderWorld& Current() {
    static RenderWorld none;
    Scene* scene = Scene::Current();
    return scene ? RenderWorld::Of(*scene) : none;
}

} // namespace

RenderList<MeshRenderer>& RenderRegistry::Meshes() {
    return Current().Meshes();
}

RenderList<SkinnedMeshRenderer>& RenderRegistry::SkinnedMeshes() {
    return Current().SkinnedMeshes();
}

RenderList<SpriteRenderer>& RenderRegistry::Sprites() {
    return Current().Sprites();
}

RenderList<ParticleSystem>& RenderRegistry::Particles() {
    return Current().Particles();
}

RenderList<WorldText>& RenderRegistry::Texts() {
    return Current().Texts();
}

} // namespace engine
