/*
 * Times a press on the game clock: holdTime is both the start time and, when negative, the sign
 * that nothing is held.
 */
#include "toolkit/UI/UIHoldButton.h"

#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIHoldButton)

void UIHoldButton::OnPointerDown(const engine::UiPointerEvent&) {
    holdTime = engine::Time::Now();
}

void UIHoldButton::OnPointerUp(const engine::UiPointerEvent&) {
    holdTime = -1;
}

void UIHoldButton::Update() {
    if (holdTime < 0 || engine::Time::Now() - holdTime <= holdDuration) return;
    onHold.Invoke();
    // Ends the hold, so later frames raise nothing until a new press.
    holdTime = -1;
}

} // namespace Toolkit::UI
