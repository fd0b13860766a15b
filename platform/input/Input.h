#pragma once

#include <memory>
#include <string_view>

#include "platform/input/InputFrame.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchSource.h"

namespace engine {

// The touches and keys of the current scene's frame (its InputWorld), as the source reported them at
// the frame's start. They stay the same through the whole frame.
class Input {
public:
    static int TouchCount();
    // Throws std::out_of_range for an index at or past TouchCount().
    static const Touch& GetTouch(int index);
    // The key went down, or came up, since the previous frame.
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // Text typed since the previous frame (UTF-8).
    static std::string_view InputString();

    // The source read by Update; none reports nothing. Shared, so that a script or bot can go on
    // queueing into the source it handed over.
    static void SetSource(std::shared_ptr<TouchSource> source);
    static const std::shared_ptr<TouchSource>& Source();
    // Reads the source into the current frame. Once per frame, before anything reads input.
    static void Update();
    // No source and an empty frame.
    static void Reset();
};

// The frame loop's call at the start of each frame, before the scene's frame runs.
void UpdateInput();

} // namespace engine
