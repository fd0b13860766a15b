/*
 * Fits a canvas to the screen and keeps the nodes below it in step with their rectangles. Awake
 * finds or adds the UiRect and takes the screen size from the scene's UiWorld; Apply turns that
 * size into the scale, the canvas size and the root node's placement, and SetScreenSize runs it
 * again for a new size. Between OnEnable and OnDisable the canvas is listed in the UiWorld, while
 * its Update drives the event system and its LateUpdate the layout.
 */
#include "platform/ui/UiCanvas.h"

#include "platform/core/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWorld.h"

#include <cmath>

namespace engine {

RF_OBJECT_IMPL(UiCanvas)

namespace {

void LayoutBelow(const SceneNode& node, const UiRect::Resolved& parent) {
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const SceneNode& child = node.Child(i);
        UiRect* rect = UiRect::On(child.GetSceneObject());
        // A child without a UiRect ends the walk there: rectangles further down its branch are not
        // laid out.
        if (!rect) continue;
        LayoutBelow(child, rect->SyncAndResolve(parent));
    }
}

} // namespace

void UiCanvas::SetScreenSize(float width, float height) {
    // The negated test also turns away NaN.
    if (!(width > 0 && height > 0)) return;
    screenSize_ = {width, height};
    Apply();
}

bool UiCanvas::ContainsScreenPoint(Vec2 screen) const {
    return screen.x >= 0 && screen.y >= 0 && screen.x <= screenSize_.x && screen.y <= screenSize_.y;
}

// The width and height ratios blend in log space, so that a screen twice as wide and half as high as
// the reference keeps a factor of 1 at a match of 0.5.
void UiCanvas::Apply() {
    const float w = screenSize_.x / referenceResolution.x;
    const float h = screenSize_.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight:
        scale_ = std::exp2(Mathf::Lerp(std::log2(w), std::log2(h), matchWidthOrHeight));
        break;
    case ScreenMatchMode::Expand:
        // With a reference of 1080 x 1920 and a screen of 1080 x 2400 the ratios are 1 and 1.25:
        // Expand takes 1, Shrink 1.25.
        scale_ = std::min(w, h);
        break;
    case ScreenMatchMode::Shrink:
        scale_ = std::max(w, h);
        break;
    }
    if (!rect_.alive()) return;
    UiRect& r = *rect_;
    r.anchorMin = r.anchorMax = Vec2{};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = Vec2{};
    // CanvasSize divides by scale_, so the scale has to be settled before this line.
    r.sizeDelta = CanvasSize();
    const float z = Node().LocalPosition().z;
    Node().SetLocalPosition({screenSize_.x * 0.5f, screenSize_.y * 0.5f, z});
    Node().SetLocalScale({scale_, scale_, scale_});
}

void UiCanvas::Layout() {
    if (!rect_.alive()) return;
    // The root is only resolved, not synced, since Apply has already placed its node.
    LayoutBelow(Node(), rect_->Resolve());
}

// The window's size reaches the canvases through the scene: it is kept by the scene's RenderWorld.
void UiCanvas::SetAllScreenSizes(float width, float height) {
    if (Scene* scene = Scene::Current()) RenderWorld::Of(*scene).SetScreenSize({width, height});
}

Vec2 UiCanvas::DefaultScreenSize() {
    Scene* scene = Scene::Current();
    return scene ? RenderWorld::Of(*scene).ScreenSize() : RenderWorld::kDefaultScreenSize;
}

const std::vector<Ref<UiCanvas>>& UiCanvas::Canvases() {
    static const std::vector<Ref<UiCanvas>> none;
    Scene* scene = Scene::Current();
    return scene ? UiWorld::Of(*scene).Canvases() : none;
}

void UiCanvas::Awake() {
    rect_ = GetComponent<UiRect>();
    if (!rect_.IsSet()) rect_ = GetSceneObject().AddComponent<UiRect>();
    rect_->drivenByCanvas_ = true;
    // Has to precede Apply, which computes everything from screenSize_.
    screenSize_ = UiWorld::Of(*GetSceneObject().GetScene()).ScreenSize();
    Apply();
}

void UiCanvas::OnEnable() {
    UiWorld::Of(*GetSceneObject().GetScene()).AddCanvas(*this);
}

void UiCanvas::Update() {
    UiEventSystem::Update();
}

void UiCanvas::LateUpdate() {
    Layout();
}

void UiCanvas::OnDisable() {
    UiWorld::Of(*GetSceneObject().GetScene()).RemoveCanvas(*this);
}

} // namespace engine
