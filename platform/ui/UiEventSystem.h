#pragma once

#include <vector>

#include "platform/core/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

namespace engine {

// Finds the UI elements under a screen point, for touches and pointer events.
class UiEventSystem {
public:
    // Replaces `out` with the elements under the point (screen pixels, origin bottom-left), the
    // front-most first: front canvases before those behind, and within a canvas later siblings and
    // children before what they are drawn over. An element counts when its object is active, it has an
    // enabled graphic that is a raycast target, its rectangle holds the point and no group above it
    // blocks raycasts. Points off a canvas's screen hit nothing on it.
    static void RaycastAll(Vec2 screenPoint, std::vector<Ref<UiRect>>& out);
};

} // namespace engine
