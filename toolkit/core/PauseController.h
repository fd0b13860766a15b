#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/scene/TypeInfo.h"

namespace Toolkit {

// Turns the application leaving and coming back into game signals: a running game pauses when the
// application is paused or loses focus, and, with autoResume, resumes when it comes back, after an
// optional countdown of real time. A game the player paused (a direct Pause()) waits for Resume(). The
// controller does not stop the game's clock itself: the listeners of its signals decide what pausing means.
class PauseController : public engine::Component {
    RF_OBJECT(PauseController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("pauseInEditor", pauseInEditor);
        v("resumingCountdown", resumingCountdown);
        v("autoResume", autoResume);
        v("onGamePaused", onGamePaused);
        v("onGameResuming", onGameResuming);
        v("onGameResumed", onGameResumed);
    }
    template <class M>
    static void Methods(M& m) {
        m("StartGame", &PauseController::StartGame);
        m("StopGame", &PauseController::StopGame);
        m("Pause", &PauseController::Pause);
        m("Resume", &PauseController::Resume);
    }

    void StartGame();
    void StopGame();
    // Pauses a started game (this component enabled): onGamePaused, also during a countdown, which
    // it stops.
    void Pause();
    // Starts the countdown (onGameResuming), or resumes at once when it is shorter than 1 s.
    void Resume();
    // Ends the pause: onGameResumed.
    void Resumed();
    // Seconds left of the countdown, from resumingCountdown down to 0.
    float ResumingRemainingTime() const;

    bool Started() const { return started_; }
    bool Paused() const { return paused_; }     // also during the countdown
    bool Resuming() const { return resuming_; } // the countdown runs
    // The application is paused or unfocused, and this controller heeds it.
    bool Away() const;
    // The game was paused because the application went away, and has not resumed since (the
    // countdown included).
    bool PausedWhileAway() const { return pausedWhileAway_; }

    void Update() override;
    // The application's pause and focus reach the game as one state: it is away while it is paused
    // or unfocused, and only a change of that state counts. A game that starts while away, and one
    // left again during its countdown, pauses through Pause(); the countdown starts again on return.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    bool pauseInEditor = false;         // when false, the development mode ignores the application's pauses
    std::int32_t resumingCountdown = 0; // s; below 1, play resumes at once
    bool autoResume = false;            // resume by itself when the application comes back
    engine::Signal<> onGamePaused;
    engine::Signal<> onGameResuming; // the countdown starts
    engine::Signal<> onGameResumed;

    float resumingTime = 0; // unscaled clock time at which the countdown started

private:
    void ApplicationAway(bool away);
    bool HeedsApplication() const;
    void PauseWhileAway();

    bool started_ = false;
    bool paused_ = false;
    bool resuming_ = false;
    bool applicationPaused_ = false;
    bool applicationUnfocused_ = false;
    bool pausedWhileAway_ = false;
};

} // namespace Toolkit
