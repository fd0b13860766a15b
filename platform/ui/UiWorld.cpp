#include "platform/ui/UiWorld.h"

#include "platform/render/RenderWorld.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <memory>

namespace engine {

UiWorld& UiWorld::Of(Scene& scene) {
    if (UiWorld* world = scene.GetSystem<UiWorld>()) return *world;
    RenderWorld& render = RenderWorld::Of(scene);
    UiWorld& world = scene.AddSystem(std::make_unique<UiWorld>(render));
    render.SetOverlay(&world);
    return world;
}

void UiWorld::AddCanvas(UiCanvas& canvas) {
    canvas.enableOrder_ = nextOrder_++;
    canvases_.emplace_back(&canvas);
}

void UiWorld::RemoveCanvas(UiCanvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), Ref<UiCanvas>(&canvas)), canvases_.end());
    // No UI is left to press (the scene is going away): what comes next starts from no press at all.
    if (canvases_.empty()) pointer.Reset();
}

const std::vector<Ref<UiCanvas>>& UiWorld::Canvases() {
    std::sort(canvases_.begin(), canvases_.end(), [](const Ref<UiCanvas>& a, const Ref<UiCanvas>& b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
    return canvases_;
}

Vec2 UiWorld::ScreenSize() const {
    return render_.ScreenSize();
}

// The canvases are laid out again right before drawing, after everything that moved them this frame.
void UiWorld::BuildOverlay(DrawList2D& out) {
    for (const Ref<UiCanvas>& canvas : Canvases())
        if (canvas.alive()) canvas->Layout();
    UiRenderer::Build(out);
}

void UiWorld::OnScreenSize(Vec2 pixels) {
    for (const Ref<UiCanvas>& c : canvases_)
        if (c.alive()) c->SetScreenSize(pixels.x, pixels.y);
}

} // namespace engine
