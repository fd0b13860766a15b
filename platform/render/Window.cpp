/*
 * Opens the SDL window with its OpenGL context and turns SDL's event queue into window state,
 * listener calls and touch input. Open works in a fixed order: look for a display, narrow the
 * driver choice, start video, set the context attributes, then create window and context.
 * PumpEvents drains the queue; sizes go from UpdateSize to the current scene's RenderWorld and
 * from ApplyAspect to the main camera. The SDL handles live in Impl, whose destructor also cleans
 * up when Open gives up halfway.
 */
#include "platform/render/Window.h"

#include "platform/input/SdlTouchSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// A variable that exists but is empty counts as unset, so DISPLAY="" does not pass for a server.
[[maybe_unused]] bool Set(const char* variable) { // unused in the browser
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to its offscreen driver when no server answers; the game wants a visible window
// unless offscreen rendering was asked for by name.
bool DisplayExpected() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#else
    return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
#endif
}

// Only the servers that are there are tried, so that no missing one prints its complaint and SDL does
// not fall back to drawing offscreen.
void PreferPresentServers() {
#ifndef __EMSCRIPTEN__ // the browser has one driver
    if (Set("SDL_VIDEODRIVER")) return;
    // With both servers announced no hint is given, so SDL picks by its own order and can try the
    // second when the first fails.
    if (Set("WAYLAND_DISPLAY") && Set("DISPLAY")) return;
    // Open has already checked that a display is expected, so exactly one of the two is set here:
    // DISPLAY alone gives x11, otherwise it is wayland.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, Set("DISPLAY") ? "x11" : "wayland");
#endif
}

bool OffscreenAskedFor() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before SDL_CreateWindow; setting them later would not change an existing window.
void RequestContext() {
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // blob shadows darken each pixel once
}

} // namespace

// Each member is filled as soon as its step in Open succeeds, so the destructor undoes just the
// steps that were taken.
struct Window::Impl {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // Runs in the reverse of the order of creation: the context goes before its window, and both
    // before the video subsystem they depend on.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defaulted here and not in the header, because unique_ptr can only delete Impl where its
// definition is known.
Window::~Window() = default;

bool Window::DisplayExpected(std::string& error) {
    // The qualified name reaches the free function above; a plain DisplayExpected would find this
    // member, which takes an argument.
    if (::engine::DisplayExpected()) return true;
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

std::unique_ptr<Window> Window::Open(int width, int height, std::string& error) {
    if (!DisplayExpected(error)) return nullptr;
    PreferPresentServers();
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after the start succeeded, so that a failed start is not matched by an
    // SDL_QuitSubSystem.
    impl->videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // When both DISPLAY and WAYLAND_DISPLAY are set but neither server runs, SDL may still start,
    // on its offscreen driver. That counts as a failure unless SDL_VIDEODRIVER named it.
    if (driver && std::strcmp(driver, "offscreen") == 0 && !OffscreenAskedFor()) {
        error = "no display: no X or Wayland server answered";
        return nullptr;
    }
    RequestContext();
    impl->window =
        SDL_CreateWindow("Royal Feast", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL also makes the new context current on this thread, which the swap interval below relies
    // on.
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1); // not every driver can wait for the display; then frames are paced by the loop
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // Reads the real drawable size at once, so that Width and Height are right before the first
    // PumpEvents; on a high-density screen they can exceed the size asked for.
    window->UpdateSize();
    window->ApplyAspect();
    return window;
}

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // The loop goes on after a quit request, so the events queued behind it are still
            // handled.
            closeRequested_ = true;
            continue;
        }
        // The hook sees window events too, but its answer counts only for the others: it cannot
        // hold back a resize or a loss of focus.
        const bool taken = hook_ && hook_(event);
        if (event.type != SDL_WINDOWEVENT) {
            if (touches_ && !taken) {
                int w = 0, h = 0;
                SDL_GetWindowSize(impl_->window, &w, &h);
                // Passes both the window's size in points and the drawable's in pixels, which may
                // differ: 400 by 800 points can be 800 by 1600 pixels.
                touches_->HandleEvent(event, {static_cast<float>(w), static_cast<float>(h)},
                                      {static_cast<float>(width_), static_cast<float>(height_)});
            }
            continue;
        }
        switch (event.window.event) {
        // SDL sends this for size changes by the user and by the program alike. The size is
        // updated before the listener is told, so it can already read the new Width and Height.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateSize();
            Notify(WindowEvent::Resized);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            // A touch under way is cancelled before the listener runs, as its release may never
            // reach a window that is out of view.
            if (touches_) touches_->CancelTouch();
            Notify(WindowEvent::Minimised);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!minimised_) break; // restored from maximised
            minimised_ = false;
            Notify(WindowEvent::Restored);
            break;
#ifdef __EMSCRIPTEN__
        // A hidden browser tab is the page's minimise.
        case SDL_WINDOWEVENT_HIDDEN:
            // Shares minimised_ with the minimise events, so the listener hears of one pause even
            // if both kinds arrive.
            if (minimised_) break;
            minimised_ = true;
            if (touches_) touches_->CancelTouch();
            Notify(WindowEvent::Minimised);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            if (!minimised_) break;
            minimised_ = false;
            Notify(WindowEvent::Restored);
            break;
#endif
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            if (touches_) touches_->CancelTouch();
            Notify(WindowEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            Notify(WindowEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        default:
            break;
        }
    }
    ApplyAspect(); // also for a camera enabled since the last frame
    // Nothing resets closeRequested_, so after the first false each later call returns false as
    // well.
    return !closeRequested_;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

std::string Window::DriverName() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while video is not running, and a std::string must not be built from null.
    return driver ? driver : "";
}

SDL_Window* Window::NativeWindow() const {
    return impl_->window;
}

void* Window::GlContext() const {
    return impl_->context;
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(impl_->window, &width_, &height_);
    if (Scene* scene = Scene::Current())
        RenderWorld::Of(*scene).SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
}

void Window::ApplyAspect() const {
    // A drawable without area would make the division below zero, infinite or NaN, so the camera
    // keeps its last aspect. Otherwise 1080 by 1920 gives 0.5625.
    if (width_ <= 0 || height_ <= 0) return;
    if (const Ref<Camera> camera = Camera::Main(); camera.alive())
        camera->aspect = static_cast<float>(width_) / static_cast<float>(height_);
}

void Window::Notify(WindowEvent event) const {
    // Calling an empty std::function throws, and a listener is optional.
    if (listener_) listener_(event);
}

} // namespace engine
