#pragma once

#include "platform/render/DrawList2D.h"

namespace engine {

// Turns the enabled canvases into 2D triangles, back canvases first; the renderer draws them over the
// 3D view. Positions are screen pixels with the origin at the bottom-left.
class UiRenderer {
public:
    static void Build(DrawList2D& out);
};

} // namespace engine
