#pragma once

#include "platform/render/DrawList2D.h"

namespace engine {

// Turns the enabled canvases into 2D triangles, back canvases first and each tree in draw order (an
// element before its children, siblings in order); the renderer draws them over the 3D view.
// Positions are screen pixels with the origin at the bottom-left. Every colour's alpha is multiplied by
// the groups above its element; what ends fully transparent is left out. Texts draw nothing without a
// font. Building the same screen again does not allocate once the list has grown.
class UiRenderer {
public:
    static void Build(DrawList2D& out);
};

} // namespace engine
