#include "platform/ui/UiEventSystem.h"

#include "platform/scene/SceneNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"

#include <algorithm>

namespace engine {
namespace {

bool IsRaycastTarget(const SceneObject& object) {
    const Ref<UiGraphic> graphic = object.GetComponent<UiGraphic>();
    return graphic.IsSet() && graphic->enabled() && graphic->raycastTarget;
}

// Appends the hits of the subtree in draw order: an element before its children, siblings in order.
void CollectInDrawOrder(const SceneObject& object, const UiRect::Resolved& parent, UiGroupState groups,
                        Vec2 canvasPoint, std::vector<Ref<UiRect>>& out) {
    if (!object.activeInHierarchy()) return;
    const Ref<UiRect> rect = object.GetComponent<UiRect>();
    if (!rect.IsSet()) return;
    const UiRect::Resolved self = rect->ResolveWithin(parent);
    if (const Ref<UiGroup> group = object.GetComponent<UiGroup>(); group.IsSet())
        groups = groups.Under(*group);
    if (groups.blocksRaycasts && IsRaycastTarget(object) && self.World().Contains(canvasPoint))
        out.push_back(rect);
    const SceneNode& node = object.Node();
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CollectInDrawOrder(node.Child(i).GetSceneObject(), self, groups, canvasPoint, out);
}

} // namespace

void UiEventSystem::RaycastAll(Vec2 screenPoint, std::vector<Ref<UiRect>>& out) {
    out.clear();
    const std::vector<Ref<UiCanvas>>& canvases = UiCanvas::Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const UiCanvas& canvas = **it;
        if (!canvas.IsActiveAndEnabled() || !canvas.ContainsScreenPoint(screenPoint)) continue;
        const auto first = static_cast<std::ptrdiff_t>(out.size());
        CollectInDrawOrder(canvas.GetSceneObject(), UiRect::Resolved{}, UiGroupState{},
                           canvas.ScreenToCanvasPoint(screenPoint), out);
        std::reverse(out.begin() + first, out.end());
    }
}

} // namespace engine
