#include "toolkit/core/PauseController.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(PauseController)

void PauseController::StartGame() {
    started_ = true;
    paused_ = false;
    resuming_ = false;
}

void PauseController::StopGame() {
    started_ = false;
    paused_ = false;
    resuming_ = false;
}

void PauseController::Pause() {
    if (!enabled() || !started_) return;
    resuming_ = false;
    onGamePaused.Invoke();
    paused_ = true;
}

// The countdown's start time is taken before its listeners run, so that they can already show the
// time remaining.
void PauseController::Resume() {
    if (resumingCountdown < 1) {
        Resumed();
        return;
    }
    resuming_ = true;
    resumingTime = engine::Time::UnscaledNow();
    onGameResuming.Invoke();
}

void PauseController::Resumed() {
    resuming_ = false;
    onGameResumed.Invoke();
    paused_ = false;
}

float PauseController::ResumingRemainingTime() const {
    const float elapsed = engine::Time::UnscaledNow() - resumingTime;
    const auto countdown = static_cast<float>(resumingCountdown);
    return elapsed <= countdown ? countdown - elapsed : 0.0f;
}

void PauseController::Update() {
    if (resuming_ && engine::Time::UnscaledNow() - resumingTime > static_cast<float>(resumingCountdown))
        Resumed();
}

void PauseController::OnApplicationPause(bool paused) {
    const bool wasAway = applicationPaused_ || applicationUnfocused_;
    applicationPaused_ = paused;
    if (wasAway != (applicationPaused_ || applicationUnfocused_)) ApplicationAway(!wasAway);
}

void PauseController::OnApplicationFocus(bool focused) {
    const bool wasAway = applicationPaused_ || applicationUnfocused_;
    applicationUnfocused_ = !focused;
    if (wasAway != (applicationPaused_ || applicationUnfocused_)) ApplicationAway(!wasAway);
}

void PauseController::ApplicationAway(bool away) {
    if (!pauseInEditor && engine::Application::IsEditor()) return;
    if (away) {
        if (!paused_ && started_) Pause();
    } else if (paused_ && started_ && autoResume) {
        Resume();
    }
}

} // namespace Toolkit
