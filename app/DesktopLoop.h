#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace engine {
class Scene;
}

struct DesktopLoopOptions {
    int width = 540; // window size in points
    int height = 960;
    std::string contentDir = "content"; // where material and sprite textures are
    std::string screenshotFile;         // written after the screenshot frame is drawn; empty: none
    std::int64_t screenshotFrame = -1;  // 0-based frame index; -1: none
    // The window's mouse and fingers become the input source; off when something else (a bot) plays.
    bool installTouchSource = true;
    // Called before each frame's input is read, with the frame's 0-based index (a bot queues its touches).
    std::function<void(std::int64_t frame)> beforeFrame;
    // Once the frame's input is read: the delta time the frame runs with, given the measured one (a
    // replay puts the recorded one instead). None: the measured one.
    std::function<float(float measured)> frameDelta;
    // Once the window and the renderer are up, before the first frame (the sound device opens here, so a
    // run without a display says only that).
    std::function<void()> onOpened;
    // Minimise, restore and focus changes; they also reach the scene's components as application
    // pause and focus.
    std::function<void(engine::WindowEvent)> onWindowEvent;
};

// False, after the one line on stderr that says so, when there is no display to open a window on.
bool CheckDisplay();

// A window with the scene drawn in it, one frame at a time: the desktop loop calls Frame at 60 per second,
// the browser on its display's refresh. Null, after one line on stderr saying why, when there is no
// display or no renderer. Closing it (destroying it) puts the renderer and the input back as they were.
class WindowLoop {
public:
    static std::unique_ptr<WindowLoop> Open(const DesktopLoopOptions& options, engine::Scene& scene,
                                            std::function<bool(std::int64_t frame)> afterFrame);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Handles the window's events, runs one frame of the scene, draws and presents it; false once the
    // window is closed, afterFrame says so, or the screenshot cannot be written.
    bool Frame();
    // 0, or 2 when the screenshot could not be written.
    int Status() const;

private:
    struct State;
    explicit WindowLoop(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Runs the loop's frames at 60 per second of real time until one returns false; returns its status.
int RunFrames(WindowLoop& loop);

// The desktop frame loop: opens the window, renders the scene with OpenGL and runs frames at 60 per
// second of real time (the frame time capped at 0.1 s) until the window closes or afterFrame, called
// with each finished frame's 0-based index, returns false. Returns 0, or 2 when there is no display or
// the screenshot cannot be written (after one line on stderr saying why).
int RunDesktopLoop(const DesktopLoopOptions& options, engine::Scene& scene,
                   const std::function<bool(std::int64_t frame)>& afterFrame);
