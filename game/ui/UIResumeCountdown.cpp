/*
 * Polls the pause controller each frame and turns the remaining time into a number, where 0 stands
 * for a hidden dial.
 */
#include "game/ui/UIResumeCountdown.h"

#include "platform/scene/TypeInfoImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

RF_OBJECT_IMPL(UIResumeCountdown)

int UIResumeCountdown::SecondsShown(float remaining) {
    // 2.1 seconds left shows 3, exactly 2 shows 2, and 0 still shows 1.
    return std::max(1, static_cast<int>(std::ceil(remaining)));
}

void UIResumeCountdown::Start() {
    // shown_ starts at 0, so Update alone would not hide a dial authored visible.
    if (dial.alive()) dial->SetActive(false);
}

// The text is written only when the number changes.
void UIResumeCountdown::Update() {
    const Toolkit::PauseController* pause = pauseController.TryGet();
    const int seconds = pause && pause->Resuming() ? SecondsShown(pause->ResumingRemainingTime()) : 0;
    if (seconds == shown_) return;
    shown_ = seconds;
    if (dial.alive()) dial->SetActive(seconds > 0);
    if (seconds > 0 && number.alive()) number->SetText(std::to_string(seconds));
}
