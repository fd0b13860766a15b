#pragma once

#include "platform/input/InputFrame.h"

namespace engine {

// A device behind the input service: the window's finger and mouse, a script, the bot.
class TouchSource {
public:
    virtual ~TouchSource() = default;
    // Once at the start of each frame: writes the frame's touches and key events into an empty frame.
    virtual void BeginFrame(InputFrame& frame) = 0;
};

} // namespace engine
