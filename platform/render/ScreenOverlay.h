#pragma once

#include "platform/core/Vec2.h"

namespace engine {

class DrawList2D;

// What a scene's UI offers its renderer, through the scene's RenderWorld: the 2D draw list over the
// 3D view, built right before drawing, and the news that the screen changed size. The renderer knows
// no more of the UI than this.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // Replaces `out` with this frame's 2D triangles (screen pixels, origin bottom-left).
    virtual void BuildOverlay(DrawList2D& out) = 0;
    virtual void OnScreenSize(Vec2 pixels) = 0;
};

} // namespace engine
