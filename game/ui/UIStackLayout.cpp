#include "game/ui/UIStackLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiRect.h"

RF_OBJECT_IMPL(UIStackLayout)

namespace {

engine::UiRect* LaidOut(const engine::SceneNode& child) {
    const engine::SceneObject& object = child.GetSceneObject();
    return object.activeSelf() ? engine::UiRect::On(object) : nullptr;
}

} // namespace

void UIStackLayout::LateUpdate() {
    Arrange();
}

// Two passes over the children, no allocation: the total length first, then the places.
void UIStackLayout::Arrange() {
    const engine::SceneNode& node = Node();
    const auto lengthOf = [this](const engine::UiRect& rect) {
        const engine::Vec2 size = rect.Size();
        return vertical ? size.y : size.x;
    };
    float total = 0;
    int count = 0;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (const engine::UiRect* rect = LaidOut(node.Child(i))) {
            total += lengthOf(*rect);
            ++count;
        }
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // Along x the row runs from the left edge of the group; along y from the top edge down.
    float edge = vertical ? total * 0.5f : -total * 0.5f;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::UiRect* rect = LaidOut(node.Child(i));
        if (!rect) continue;
        const float length = lengthOf(*rect);
        if (vertical) {
            rect->anchoredPosition.y = edge - length * (1 - rect->pivot.y);
            edge -= length + spacing;
        } else {
            rect->anchoredPosition.x = edge + length * rect->pivot.x;
            edge += length + spacing;
        }
    }
}
