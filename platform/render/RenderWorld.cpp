/*
 * Keeps the cameras and the screen size of a scene's render world. Cameras stay in the order they
 * were added, which decides the main one.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

#include <algorithm>

namespace engine {

RenderWorld& RenderWorld::Of(Scene& scene) {
    return scene.SystemOf<RenderWorld>();
}

void RenderWorld::AddCamera(Camera& camera) {
    cameras_.emplace_back(&camera);
}

void RenderWorld::RemoveCamera(Camera& camera) {
    // Takes out each entry for this camera and keeps the others in order, which MainCamera relies
    // on.
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), Ref<Camera>(&camera)), cameras_.end());
}

Ref<Camera> RenderWorld::MainCamera() const {
    for (const Ref<Camera>& c : cameras_)
        if (c.alive() && c->IsActiveAndEnabled()) return c;
    return {};
}

void RenderWorld::SetScreenSize(Vec2 pixels) {
    // Written as a negated test so that NaN, which fails every comparison, is turned away too.
    if (!(pixels.x > 0 && pixels.y > 0)) return;
    screenSize_ = pixels;
    if (overlay_) overlay_->OnScreenSize(pixels);
}

} // namespace engine
