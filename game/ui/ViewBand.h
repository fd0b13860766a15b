#pragma once

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

// The part of the screen through which the arena is seen: the whole view but the HUD's band at the
// top. Screen elements that follow something of the arena are kept inside it, so that none is cut at an
// edge or hidden under the HUD.
struct ViewBand {
    float margin = 20;         // canvas units kept from the view's edges
    float topReserved = 0.12f; // share of the height at the top that the HUD keeps

    // A viewport point (x, y from 0 to 1 from the bottom-left, z the depth) in front of the camera and
    // inside the band.
    bool Contains(engine::Vec3 viewport) const;
    // Where a rectangle of that half size centred on the viewport point shows on a parent of that size
    // (canvas units from its lower-left corner), moved inside the band; false when the point is behind
    // the camera.
    bool Place(engine::Vec3 viewport, engine::Vec2 parentSize, engine::Vec2 halfSize,
               engine::Vec2& out) const;
    // The highest centre a rectangle of that half size may take on a parent of that height.
    float Top(float parentHeight, float halfHeight) const;
};
