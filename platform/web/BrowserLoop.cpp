#include "platform/web/BrowserLoop.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"

#include <emscripten.h>

#include <memory>

namespace engine {
namespace {

// A refresh that comes this much early still runs a frame, so a 60 Hz display whose callbacks jitter
// around the period does not drop every other one.
constexpr double kEarlyMilliseconds = 2.0;

struct BrowserFrames {
    std::function<bool()> frame;
    double nextDue = 0; // ms on the page's clock
    bool drawn = false;
};

std::unique_ptr<BrowserFrames>& Running() {
    static std::unique_ptr<BrowserFrames> running;
    return running;
}

double PeriodMilliseconds() {
    const int rate = Application::TargetFrameRate();
    return 1000.0 / (rate > 0 ? rate : 60);
}

void Tick() {
    BrowserFrames& frames = *Running();
    const double now = emscripten_get_now();
    if (now + kEarlyMilliseconds < frames.nextDue) return; // a faster display: wait for the next refresh
    const double period = PeriodMilliseconds();
    // After a stall (a hidden tab) the schedule starts again from now instead of catching up.
    frames.nextDue = now - frames.nextDue > period ? now + period : frames.nextDue + period;
    const bool more = frames.frame();
    if (!frames.drawn) {
        frames.drawn = true;
        EM_ASM(performance.mark("rf-first-frame"));
    }
    if (more) return;
    emscripten_cancel_main_loop();
    Running().reset();
}

} // namespace

void RunBrowserFrames(std::function<bool()> frame) {
    Running() = std::make_unique<BrowserFrames>(BrowserFrames{std::move(frame)});
    // 0 frames per second: on requestAnimationFrame; no simulated infinite loop, so the caller returns.
    emscripten_set_main_loop(Tick, 0, 0);
}

} // namespace engine

// The game's clock for the page (Module._rf_game_seconds()): the browser test sees it stop while the
// tab is hidden and during the countdown after.
extern "C" EMSCRIPTEN_KEEPALIVE double rf_game_seconds() {
    return engine::Time::Now();
}
