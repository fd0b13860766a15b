#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The screen's orientation settings. A phone turns the picture to the allowed orientations when the
// mode is AutoRotation; the desktop window never turns, so there the settings are only kept.
struct Screen {
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // Which orientations automatic rotation may turn to; all allowed at start.
    static bool AutorotateAllowed(ScreenOrientation orientation);
    static void SetAutorotateAllowed(ScreenOrientation orientation, bool allowed);

    // Back to the settings at start: portrait, every orientation allowed.
    static void Reset();
};

} // namespace engine
