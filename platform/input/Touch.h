#pragma once

#include "platform/core/Vec2.h"

namespace engine {

// Began on the frame the finger lands, then Moved or Stationary each frame, then Ended when it lifts
// or Canceled when the system takes the touch away; the frame after, the touch is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions are in pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition; // since the previous frame; zero on Began
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
