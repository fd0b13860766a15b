/*
 * Converts viewport points to a parent's canvas units and keeps a rectangle's centre clear of the
 * edges and the reserved top.
 */
#include "game/ui/ViewBand.h"

#include <algorithm>

bool ViewBand::Contains(engine::Vec3 viewport) const {
    return viewport.z > 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 &&
           viewport.y <= 1 - topReserved;
}

bool ViewBand::Place(engine::Vec3 viewport, engine::Vec2 parentSize, engine::Vec2 halfSize,
                     engine::Vec2& out) const {
    if (viewport.z <= 0) return false;
    const float x = viewport.x * parentSize.x, y = viewport.y * parentSize.y;
    // std::clamp needs an upper bound no lower than the lower one, so a rectangle too large for
    // the parent is held at the left or bottom margin.
    out.x =
        std::clamp(x, margin + halfSize.x, std::max(parentSize.x - margin - halfSize.x, margin + halfSize.x));
    out.y = std::clamp(y, margin + halfSize.y, std::max(Top(parentSize.y, halfSize.y), margin + halfSize.y));
    return true;
}

// Height 1000 and half height 50 with the defaults give 880 - 20 - 50 = 810.
float ViewBand::Top(float parentHeight, float halfHeight) const {
    return parentHeight * (1 - topReserved) - margin - halfHeight;
}
