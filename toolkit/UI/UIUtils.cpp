#include "toolkit/UI/UIUtils.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"

namespace Toolkit::UI {

namespace {

// The UiRect of the nearest canvas above the element, or none.
engine::Ref<engine::UiRect> CanvasRectAbove(const engine::UiRect& element) {
    const engine::SceneNode* parent = element.Node().Parent();
    if (!parent) return {};
    const engine::Ref<engine::UiCanvas> canvas =
        parent->GetSceneObject().GetComponentInParent<engine::UiCanvas>();
    return canvas.IsSet() ? canvas->GetComponent<engine::UiRect>() : engine::Ref<engine::UiRect>();
}

engine::Vec2 XY(engine::Vec3 v) {
    return {v.x, v.y};
}

} // namespace

// Viewport to canvas units about the canvas centre, less the parent's own offset from that centre.
void UIUtils::AlignToWorldPosition(engine::Vec3 targetWorldPosition, engine::UiRect& uiObjectToAlign) {
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera.alive()) return;
    const engine::Vec3 viewport = camera->WorldToViewportPoint(targetWorldPosition);
    if (viewport.z <= 0) return;
    const engine::Ref<engine::UiRect> canvas = CanvasRectAbove(uiObjectToAlign);
    if (!canvas.alive()) return;
    const engine::Vec2 size = canvas->sizeDelta;
    const engine::Vec2 q = engine::Vec2{viewport.x * size.x, viewport.y * size.y} - size * 0.5f;
    const engine::SceneNode& canvasNode = canvas->Node();
    const engine::Vec2 parentOffset =
        XY(uiObjectToAlign.Node().Parent()->Position() - canvasNode.Position()) / canvasNode.LocalScale().x;
    uiObjectToAlign.Node().SetLocalPosition({q.x - parentOffset.x, q.y - parentOffset.y, 0});
}

void UIUtils::AlignToWorldObject(const engine::SceneNode& worldObject, engine::UiRect& uiObjectToAlign) {
    AlignToWorldPosition(worldObject.Position(), uiObjectToAlign);
}

// The one place the game's touches meet the UI: the event system looks for a button or an input
// blocker (both mark themselves as keeping touches from the game) among every element under the point.
bool UIUtils::IsInputBlocked(engine::Vec2 inputPos) {
    return engine::UiEventSystem::IsPointerOverBlockingElement(inputPos);
}

} // namespace Toolkit::UI
