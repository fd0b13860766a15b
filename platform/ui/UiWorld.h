#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {

class RenderWorld;
class UiCanvas;
class UiInputField;

// The UI of one scene: its enabled canvases, the press in progress, the focused input field. It is the
// scene's screen overlay, so the renderer draws its canvases over the 3D view, and it hears the
// window's size through the scene's RenderWorld.
class UiWorld final : public SceneSystem, public ScreenOverlay {
public:
    // The scene's UI, created on first use.
    static UiWorld& Of(Scene& scene);
    explicit UiWorld(RenderWorld& render) : render_(render) {}

    void AddCanvas(UiCanvas& canvas);
    void RemoveCanvas(UiCanvas& canvas);
    // Enabled canvases in draw order, the front-most last: by sorting order, then by enable order.
    const std::vector<Ref<UiCanvas>>& Canvases();
    // The screen's size in pixels, as the window last reported it.
    Vec2 ScreenSize() const;

    // Lays the canvases out again and draws them into `out`.
    void BuildOverlay(DrawList2D& out) override;
    // Every enabled canvas takes the new size.
    void OnScreenSize(Vec2 pixels) override;

    UiEventSystem::PointerState pointer;
    Ref<UiInputField> focusedField;

private:
    RenderWorld& render_;
    std::vector<Ref<UiCanvas>> canvases_;
    std::uint64_t nextOrder_ = 1;
};

} // namespace engine
