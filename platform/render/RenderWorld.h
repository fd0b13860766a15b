#pragma once

#include <vector>

#include "platform/core/Vec2.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace engine {

class Camera;
class Font;

// What one scene draws: its enabled renderers of each kind and its enabled cameras. Components join
// in their OnEnable and leave in their OnDisable, so the renderer never walks the scene. It also holds
// the screen's size, which the window reports and the UI reads, and the UI's overlay, which the
// renderer draws over the 3D view: render and UI meet here without knowing each other.
class RenderWorld final : public SceneSystem {
public:
    // The scene's render world, created on first use.
    static RenderWorld& Of(Scene& scene);

    RenderList<MeshRenderer>& Meshes() { return meshes_; }
    RenderList<SkinnedMeshRenderer>& SkinnedMeshes() { return skinnedMeshes_; }
    RenderList<SpriteRenderer>& Sprites() { return sprites_; }
    RenderList<ParticleSystem>& Particles() { return particles_; }
    RenderList<WorldText>& Texts() { return texts_; }

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // The first enabled camera on an active object, in the order they were enabled; none when there
    // is no such camera.
    Ref<Camera> MainCamera() const;

    // Screen pixels; sizes that are not positive are ignored. The overlay hears of every change.
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return screenSize_; }

    // The scene's UI, when it has one; it lives as long as the scene's systems.
    void SetOverlay(ScreenOverlay* overlay) { overlay_ = overlay; }
    ScreenOverlay* Overlay() const { return overlay_; }

    // The font the scene's texts draw with: its content's, given as the scene was loaded.
    void SetFont(Ref<Font> font) { font_ = font; }
    Ref<Font> GameFont() const { return font_; }

    static constexpr Vec2 kDefaultScreenSize{1080, 1920};

private:
    RenderList<MeshRenderer> meshes_;
    RenderList<SkinnedMeshRenderer> skinnedMeshes_;
    RenderList<SpriteRenderer> sprites_;
    RenderList<ParticleSystem> particles_;
    RenderList<WorldText> texts_;
    std::vector<Ref<Camera>> cameras_; // enabled, in the order they were enabled
    Vec2 screenSize_ = kDefaultScreenSize;
    ScreenOverlay* overlay_ = nullptr;
    Ref<Font> font_;
};

} // namespace engine
