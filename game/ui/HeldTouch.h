#pragma once

#include "platform/input/Input.h"

// The first touch while the finger is on the screen (not on the frame it lifts), else none.
inline const engine::Touch* HeldTouch() {
    if (engine::Input::TouchCount() == 0) return nullptr;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const bool lifting =
        touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    return lifting ? nullptr : &touch;
}
