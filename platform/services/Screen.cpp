/*
 * Keeps the orientation mode and four per-orientation permissions in one process-wide Settings
 * object that all the methods share; nothing here turns the picture.
 */
#include "platform/services/Screen.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

struct Settings {
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    // Indexed by the enum's value, so AutoRotation must stay last: its value, 4, lies just past
    // the end.
    std::array<bool, 4> allowed{true, true, true, true}; // by orientation, AutoRotation excluded
};

Settings& State() {
    static Settings settings;
    return settings;
}

bool IsFixed(ScreenOrientation orientation) {
    return orientation != ScreenOrientation::AutoRotation;
}

} // namespace

ScreenOrientation Screen::Orientation() {
    return State().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

bool Screen::AutorotateAllowed(ScreenOrientation orientation) {
    // The check runs before the lookup, so AutoRotation answers false without touching the array.
    return IsFixed(orientation) && State().allowed[static_cast<std::size_t>(orientation)];
}

void Screen::SetAutorotateAllowed(ScreenOrientation orientation, bool allowed) {
    if (IsFixed(orientation)) State().allowed[static_cast<std::size_t>(orientation)] = allowed;
}

void Screen::Reset() {
    State() = Settings{};
}

} // namespace engine
