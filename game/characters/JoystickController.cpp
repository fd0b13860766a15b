#include "game/characters/JoystickController.h"

#include "platform/core/Mathf.h"
#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiCanvas.h"

RF_OBJECT_IMPL(JoystickController)

void JoystickController::ResetMove(engine::Vec3 screenPosition) {
    refMouse = {screenPosition.x, screenPosition.y};
    lastMove = {};
}

engine::Vec2 JoystickController::GetMove(engine::Vec3 screenPosition) {
    const engine::Vec2 finger{screenPosition.x, screenPosition.y};
    const engine::Vec2 d = finger - refMouse;
    const float dist = d.Magnitude();
    const float radius = maxScreenRatio * ScreenHeight();
    // The centre follows at the radius, so a drag back the other way reverses at once.
    if (dist > radius) refMouse = finger - d.Normalized() * radius;
    engine::Vec2 move = d.Normalized();
    // The distance as it was before the centre moved; a joystick without radius is always at full tilt.
    if (!alwaysMaxSpeed) move *= radius > 0 ? engine::Mathf::Clamp01(dist / radius) : 1.0f;
    lastMove = move;
    return move;
}

// The window's size, as the canvases take it.
float JoystickController::ScreenHeight() {
    return engine::UiCanvas::DefaultScreenSize().y;
}
