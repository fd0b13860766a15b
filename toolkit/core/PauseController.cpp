#include "toolkit/core/PauseController.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(PauseController)

// A game that starts while the application is away pauses at once, through the direct path: the
// application's own pause came before the game and raised nothing.
void PauseController::StartGame() {
    started_ = true;
    paused_ = false;
    resuming_ = false;
    pausedWhileAway_ = false;
    if (Away()) PauseWhileAway();
}

void PauseController::StopGame() {
    started_ = false;
    paused_ = false;
    resuming_ = false;
    pausedWhileAway_ = false;
}

void PauseController::Pause() {
    if (!enabled() || !started_) return;
    resuming_ = false;
    pausedWhileAway_ = false;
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
    pausedWhileAway_ = false;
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

bool PauseController::HeedsApplication() const {
    return pauseInEditor || !engine::Application::IsEditor();
}

bool PauseController::Away() const {
    return (applicationPaused_ || applicationUnfocused_) && HeedsApplication();
}

void PauseController::PauseWhileAway() {
    Pause();
    pausedWhileAway_ = paused_;
}

// Leaving during the countdown pauses again through the direct path (which stops the countdown), so
// the countdown never resumes a game whose window is away; it starts again on return. Only a pause
// that leaving made resumes by itself: a game the player paused stays paused.
void PauseController::ApplicationAway(bool away) {
    if (!HeedsApplication()) return;
    if (away) {
        if ((!paused_ || resuming_) && started_) PauseWhileAway();
    } else if (paused_ && started_ && autoResume && pausedWhileAway_) {
        Resume();
    }
}

} // namespace Toolkit
