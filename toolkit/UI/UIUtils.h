#pragma once

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UiRect.h"

namespace Toolkit::UI {

// Ties the 2D UI to the 3D world: places UI elements over world points and tells whether a screen
// point lies on UI that keeps the touch from the game. Stateless.
struct UIUtils {
    // Places the element over the world point as the main camera sees it: its node's local position
    // becomes the point's offset from its parent in canvas units. A point that is not in front of the
    // camera, or an element without a camera or a canvas above it, is left where it was. Exact when
    // the element's parent is neither rotated nor scaled relative to the canvas.
    static void AlignToWorldPosition(engine::Vec3 targetWorldPosition, engine::UiRect& uiObjectToAlign);
    static void AlignToWorldObject(const engine::SceneNode& worldObject, engine::UiRect& uiObjectToAlign);

    // True when an element under the screen point (pixels, origin bottom-left) carries a UiButton or a
    // UIInputBlocker, whatever lies in front of it. The player's input asks this on every touch-down.
    static bool IsInputBlocked(engine::Vec2 inputPos);
};

} // namespace Toolkit::UI
