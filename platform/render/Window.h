#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Vec2.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlTouchSource;

// What happened to the window, for whoever pauses the game.
enum class WindowEvent { Minimised, Restored, FocusLost, FocusGained, Resized };

// The desktop window: resizable, portrait by default, with an OpenGL 3.3 core context current on the
// thread that opened it, swapping with the display's refresh where the system allows. One at a time.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null, with the reason in error, when there is no display or no GL 3.3 context. A display is an X or
    // Wayland server, or SDL_VIDEODRIVER naming a driver (offscreen: Mesa's software GL, no server).
    static std::unique_ptr<Window> Open(int width, int height, std::string& error);
    // Whether a display is there to open a window on (the cheap part of Open's check, without SDL).
    static bool DisplayExpected(std::string& error);

    // Handles the events that came since the last call; false once the window has been asked to close.
    // Sizes reach the UI canvases and the main camera's aspect; touches, keys and text go to the touch
    // source when there is one.
    bool PumpEvents();
    void SwapBuffers();

    void SetTouchSource(std::shared_ptr<SdlTouchSource> source) { touches_ = std::move(source); }
    // Sees every event but the quit request first, as PumpEvents meets it; true keeps the event from the
    // touch source (a press on an overlay drawn over the game).
    void SetEventHook(std::function<bool(const SDL_Event&)> hook) { hook_ = std::move(hook); }
    // Called for each event as PumpEvents meets it.
    void SetEventListener(std::function<void(WindowEvent)> listener) { listener_ = std::move(listener); }

    // The drawable's size in pixels (larger than the window's size in points on high-density screens).
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Minimised() const { return minimised_; }
    bool Focused() const { return focused_; }
    bool CloseRequested() const { return closeRequested_; }
    // The video driver in use ("x11", "wayland", "offscreen").
    std::string DriverName() const;
    // The SDL window and its GL context, for the platform code that draws into them.
    SDL_Window* NativeWindow() const;
    void* GlContext() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void UpdateSize();
    void ApplyAspect() const;
    void Notify(WindowEvent event) const;

    std::unique_ptr<Impl> impl_;
    std::shared_ptr<SdlTouchSource> touches_;
    std::function<void(WindowEvent)> listener_;
    std::function<bool(const SDL_Event&)> hook_;
    int width_ = 0;
    int height_ = 0;
    bool minimised_ = false;
    bool focused_ = true;
    bool closeRequested_ = false;
};

} // namespace engine
