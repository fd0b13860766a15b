#pragma once

namespace engine {

// Process-wide settings of the running application that the frame loop reads.
struct Application {
    // The frame rate the windowed loop paces itself to; the headless loop runs as fast as it can.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The development mode (--dev): development keys and rules meant for the studio only.
    static bool IsEditor();
    static void SetEditor(bool editor);
};

} // namespace engine
