#include "app/DesktopLoop.h"

#include "app/FramePacer.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/SdlTouchSource.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#if RF_DEV_TOOLS
#include "platform/dev/ImGuiDebugGui.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::duration<double> kFramePeriod{1.0 / 60.0};
constexpr std::chrono::milliseconds kMaxLag{100}; // further behind than this, the loop starts afresh
constexpr float kMaxFrameSeconds = 0.1f; // a stall (a dragged window) slows the game instead of jumping it

void ForwardWindowEvent(engine::WindowEvent event, engine::Scene& scene, const DesktopLoopOptions& options) {
    switch (event) {
    case engine::WindowEvent::Minimised:
        scene.SendApplicationPause(true);
        break;
    case engine::WindowEvent::Restored:
        scene.SendApplicationPause(false);
        break;
    case engine::WindowEvent::FocusLost:
        scene.SendApplicationFocus(false);
        break;
    case engine::WindowEvent::FocusGained:
        scene.SendApplicationFocus(true);
        break;
    case engine::WindowEvent::Resized:
        break;
    }
    if (options.onWindowEvent) options.onWindowEvent(event);
}

// On the way out the GL objects go while their context is still current (the scene keeps a renderer
// that draws nothing), and the input stops reading a window that is gone.
struct LoopExit {
    LoopExit(engine::Renderer* r, bool owns) : renderer(r), ownsInput(owns) {}
    LoopExit(const LoopExit&) = delete;
    LoopExit& operator=(const LoopExit&) = delete;
    engine::Renderer* renderer;
    bool ownsInput;
    ~LoopExit() {
        renderer->SetBackend(std::make_unique<engine::NullRenderBackend>());
        if (ownsInput) engine::Input::SetSource(nullptr);
    }
};

#if RF_DEV_TOOLS
using DevGui = engine::ImGuiDebugGui;

// The debug UI exists only in the development mode; without it the game runs on.
std::unique_ptr<DevGui> OpenDebugGui(engine::Window& window) {
    if (!engine::Application::IsEditor()) return nullptr;
    std::string error;
    std::unique_ptr<DevGui> gui = DevGui::Open(window, error);
    if (!gui) std::fprintf(stderr, "royal-feast: %s\n", error.c_str());
    return gui;
}
#else
// A build without the development tools has no debug UI to draw.
struct DevGui {
    void Frame() {}
};

std::unique_ptr<DevGui> OpenDebugGui(engine::Window&) {
    return nullptr;
}
#endif

void ReportNoWindow(const std::string& error) {
    std::fprintf(stderr,
                 "royal-feast: %s; run with --headless --autoplay, or render offscreen with "
                 "SDL_VIDEODRIVER=offscreen\n",
                 error.c_str());
}

} // namespace

bool CheckDisplay() {
    std::string error;
    if (engine::Window::DisplayExpected(error)) return true;
    ReportNoWindow(error);
    return false;
}

// Everything a running window loop holds, in the order it was opened; it closes in reverse.
struct WindowLoop::State {
    DesktopLoopOptions options;
    std::function<bool(std::int64_t frame)> afterFrame;
    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::Window> window;
    engine::Renderer* renderer = nullptr;
    std::optional<LoopExit> exit;
    // After the window and the renderer's exit, so it goes first, while the GL context is there.
    std::unique_ptr<DevGui> debugGui;
    Clock::time_point last;
    std::int64_t frame = 0;
    int status = 0;
};

WindowLoop::WindowLoop(std::unique_ptr<State> state) : state_(std::move(state)) {}

WindowLoop::~WindowLoop() = default;

std::unique_ptr<WindowLoop> WindowLoop::Open(const DesktopLoopOptions& options, engine::Scene& scene,
                                             std::function<bool(std::int64_t frame)> afterFrame) {
    std::string error;
    auto state = std::make_unique<State>();
    state->options = options;
    state->afterFrame = std::move(afterFrame);
    state->scene = &scene;
    state->window = engine::Window::Open(options.width, options.height, error);
    if (!state->window) {
        ReportNoWindow(error);
        return nullptr;
    }
    std::unique_ptr<engine::GlRenderBackend> backend;
    try {
        backend = std::make_unique<engine::GlRenderBackend>();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "royal-feast: the renderer cannot start: %s\n", e.what());
        return nullptr;
    }
    state->renderer = &engine::Renderer::Install(scene, std::move(backend));
    state->exit.emplace(state->renderer, options.installTouchSource);
    if (options.onOpened) options.onOpened();
    if (options.installTouchSource) {
        auto touches = std::make_shared<engine::SdlTouchSource>();
        state->window->SetTouchSource(touches);
        engine::Input::SetSource(touches);
    }
    State* const s = state.get();
    state->window->SetEventListener(
        [s](engine::WindowEvent e) { ForwardWindowEvent(e, *s->scene, s->options); });
    state->debugGui = OpenDebugGui(*state->window);
    state->last = Clock::now();
    return std::unique_ptr<WindowLoop>(new WindowLoop(std::move(state)));
}

bool WindowLoop::Frame() {
    State& s = *state_;
    if (!s.window->PumpEvents()) return false;
    const Clock::time_point start = Clock::now();
    const float dt = std::min(std::chrono::duration<float>(start - s.last).count(), kMaxFrameSeconds);
    s.last = start;
    s.renderer->SetViewportSize(s.window->Width(), s.window->Height());
    if (s.options.beforeFrame) s.options.beforeFrame(s.frame);
    engine::UpdateInput();
    const float measured = s.frame == 0 ? static_cast<float>(kFramePeriod.count()) : dt;
    s.scene->Frame(s.options.frameDelta ? s.options.frameDelta(measured) : measured);
    if (s.debugGui) s.debugGui->Frame(); // over the scene, and in the screenshot
    std::string error;
    if (s.frame == s.options.screenshotFrame && !s.options.screenshotFile.empty() &&
        !s.renderer->SavePng(s.options.screenshotFile, error)) {
        std::fprintf(stderr, "royal-feast: the screenshot cannot be written: %s\n", error.c_str());
        s.status = 2;
        return false;
    }
    s.window->SwapBuffers();
    const bool more = !s.afterFrame || s.afterFrame(s.frame);
    ++s.frame;
    return more;
}

int WindowLoop::Status() const {
    return state_->status;
}

int RunFrames(WindowLoop& loop) {
    FramePacer pacer(std::chrono::duration_cast<Clock::duration>(kFramePeriod), kMaxLag, Clock::now());
    while (loop.Frame()) {
        // The display's refresh paces the loop where the driver waits for it (the swap interval); the
        // deadlines keep it at 60 a second on any display, and where the driver does not wait.
        std::this_thread::sleep_until(pacer.NextDeadline(Clock::now()));
    }
    return loop.Status();
}

int RunDesktopLoop(const DesktopLoopOptions& options, engine::Scene& scene,
                   const std::function<bool(std::int64_t frame)>& afterFrame) {
    const std::unique_ptr<WindowLoop> loop = WindowLoop::Open(options, scene, afterFrame);
    return loop ? RunFrames(*loop) : 2;
}
