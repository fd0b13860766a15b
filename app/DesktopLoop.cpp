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

int RunDesktopLoop(const DesktopLoopOptions& options, engine::Scene& scene,
                   const std::function<bool(std::int64_t frame)>& afterFrame) {
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::Open(options.width, options.height, error);
    if (!window) {
        ReportNoWindow(error);
        return 2;
    }
    std::unique_ptr<engine::GlRenderBackend> backend;
    try {
        backend = std::make_unique<engine::GlRenderBackend>();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "royal-feast: the renderer cannot start: %s\n", e.what());
        return 2;
    }
    engine::Renderer& renderer = engine::Renderer::Install(scene, std::move(backend));
    const LoopExit exit{&renderer, options.installTouchSource};
    if (options.onOpened) options.onOpened();
    if (options.installTouchSource) {
        auto touches = std::make_shared<engine::SdlTouchSource>();
        window->SetTouchSource(touches);
        engine::Input::SetSource(touches);
    }
    window->SetEventListener([&](engine::WindowEvent e) { ForwardWindowEvent(e, scene, options); });
    // Declared after the window and the renderer's exit, so it goes first, while the GL context is there.
    const std::unique_ptr<DevGui> debugGui = OpenDebugGui(*window);

    Clock::time_point last = Clock::now();
    FramePacer pacer(std::chrono::duration_cast<Clock::duration>(kFramePeriod), kMaxLag, last);
    for (std::int64_t frame = 0; window->PumpEvents(); ++frame) {
        const Clock::time_point start = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(start - last).count(), kMaxFrameSeconds);
        last = start;
        renderer.SetViewportSize(window->Width(), window->Height());
        if (options.beforeFrame) options.beforeFrame(frame);
        engine::UpdateInput();
        const float measured = frame == 0 ? static_cast<float>(kFramePeriod.count()) : dt;
        scene.Frame(options.frameDelta ? options.frameDelta(measured) : measured);
        if (debugGui) debugGui->Frame(); // over the scene, and in the screenshot
        if (frame == options.screenshotFrame && !options.screenshotFile.empty() &&
            !renderer.SavePng(options.screenshotFile, error)) {
            std::fprintf(stderr, "royal-feast: the screenshot cannot be written: %s\n", error.c_str());
            return 2;
        }
        window->SwapBuffers();
        if (afterFrame && !afterFrame(frame)) break;
        // The display's refresh paces the loop where the driver waits for it (the swap interval); the
        // deadlines keep it at 60 a second on any display, and where the driver does not wait.
        std::this_thread::sleep_until(pacer.NextDeadline(Clock::now()));
    }
    return 0;
}
