#include "platform/render/RenderRegistry.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

namespace engine {

RenderList<MeshRenderer>& RenderRegistry::Meshes() {
    static RenderList<MeshRenderer> list;
    return list;
}

RenderList<SkinnedMeshRenderer>& RenderRegistry::SkinnedMeshes() {
    static RenderList<SkinnedMeshRenderer> list;
    return list;
}

RenderList<SpriteRenderer>& RenderRegistry::Sprites() {
    static RenderList<SpriteRenderer> list;
    return list;
}

RenderList<ParticleSystem>& RenderRegistry::Particles() {
    static RenderList<ParticleSystem> list;
    return list;
}

RenderList<WorldText>& RenderRegistry::Texts() {
    static RenderList<WorldText> list;
    return list;
}

} // namespace engine
