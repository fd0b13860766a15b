#pragma once

#include <functional>

namespace engine {

// Hands the frame loop to the browser (browser build only): frame runs on the display's refresh, held to
// the application's target frame rate (60 when none is set) also on 90 and 120 Hz screens, until it
// returns false; then the loop stops and frame, with everything it holds, is destroyed. Returns at once:
// the browser calls back after the caller has returned. The first frame drawn sets the page's
// "rf-first-frame" performance mark. The page can read the game's scaled clock with
// Module._rf_game_seconds().
void RunBrowserFrames(std::function<bool()> frame);

} // namespace engine
