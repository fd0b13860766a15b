// Leaving the game and coming back, and the pause screen: a level in play holds while the window is
// away and after the player pauses it, counts down 3, 2, 1 on the in-game screen before play goes
// on, and the sound holds while the window is away.

#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/ui/UIRootController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/input/Key.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/scenario/ScenarioSteps.h"
#include "toolkit/UI/TextWrapper.h"
#include "toolkit/core/PauseController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The game scene in play, with the UI and the pause controller at hand.
class PauseScenario : public ::testing::Test {
protected:
    PauseScenario() {
        ui = s.world().scene().Find("UI");
        pause = s.world().scene().Find("Services")->GetComponent<Toolkit::PauseController>();
    }
    ~PauseScenario() override { engine::AudioListener::pause = false; }

    // Seconds of real time, frozen game or not.
    void Wait(float seconds) { s.Frames(static_cast<int>(std::lround(seconds / test::Scenario::kStep))); }
    void Away(bool away) {
        s.world().scene().SendApplicationPause(away);
        s.Frames(1);
    }
    void Unfocused(bool unfocused) {
        s.world().scene().SendApplicationFocus(!unfocused);
        s.Frames(1);
    }
    void Back() {
        s.touches().ReleaseKey(engine::Key::Escape).Wait();
        s.Frames(2);
    }
    engine::SceneObject& Part(const std::string& path) const {
        engine::SceneObject* part = ui->FindChild(path);
        if (!part) throw std::logic_error("no " + path + " under the UI");
        return *part;
    }
    bool Shown(const std::string& path) const { return Part(path).activeInHierarchy(); }
    void Tap(const std::string& path) {
        const float scale = ui->GetComponent<engine::UiCanvas>()->ScaleFactor();
        s.touches().Tap(Part(path).GetComponent<engine::UiRect>()->GetWorldRect().Center() * scale);
        s.Frames(3);
    }
    bool InPlay() { return s.core().GameStateMachine.CurrentState() == &s.core().GS_STARTED; }
    // Runs the countdown out: frozen just before its end, running just after.
    void ExpectTheCountdownThenPlay() {
        ASSERT_TRUE(pause->Resuming());
        Wait(2.9f);
        EXPECT_EQ(engine::Time::TimeScale(), 0) << "still counting down";
        Wait(0.3f);
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_FALSE(pause->Paused());
    }
    // Seconds of real time pass while the game stays where it is.
    void ExpectHeldFor(float seconds) {
        const float at = engine::Time::Now();
        Wait(seconds);
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_EQ(engine::Time::Now(), at);
        EXPECT_FALSE(pause->Resuming());
    }

    test::Scenario s;
    engine::SceneObject* ui = nullptr;
    engine::Ref<Toolkit::PauseController> pause;
};

TEST_F(PauseScenario, AMinimisedGameFreezesAndResumesAfterTheCountdown) {
    s.Warmup(0);
    // Before play starts the game does not pause.
    Away(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Away(false);

    s.Go();
    Away(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ExpectHeldFor(0.5f);
    Away(false);
    ExpectTheCountdownThenPlay();
}

TEST_F(PauseScenario, LeavingAgainDuringTheCountdownHoldsTheGameUntilTheNextReturn) {
    s.Warmup(0);
    s.Go();
    for (const bool byFocus : {false, true}) {
        SCOPED_TRACE(byFocus ? "focus" : "minimise");
        const auto leave = [&](bool away) { byFocus ? Unfocused(away) : Away(away); };
        leave(true);
        leave(false);
        Wait(1.5f);
        ASSERT_TRUE(pause->Resuming());
        leave(true);
        ExpectHeldFor(5);
        leave(false);
        ExpectTheCountdownThenPlay();
    }
}

TEST_F(PauseScenario, AGameStartedWhileTheWindowIsAwayWaitsForItsReturn) {
    s.Warmup(0);
    Unfocused(true);
    s.Go();
    EXPECT_TRUE(InPlay());
    EXPECT_TRUE(pause->Paused());
    ExpectHeldFor(5);
    Unfocused(false);
    ExpectTheCountdownThenPlay();
}

TEST_F(PauseScenario, TheCountdownShowsThreeTwoOneOverTheInGameScreen) {
    s.Warmup(0);
    s.Go();
    EXPECT_FALSE(Shown("CoreGame/Countdown/Dial"));
    Away(true);
    EXPECT_FALSE(Shown("CoreGame/Countdown/Dial")) << "away, nothing counts down yet";
    Away(false);
    std::vector<std::string> numbers;
    while (pause->Resuming()) {
        ASSERT_TRUE(Shown("CoreGame/Countdown/Dial"));
        const std::string& text =
            Part("CoreGame/Countdown/Dial/Number").GetComponent<Toolkit::UI::TextWrapper>()->text();
        if (numbers.empty() || numbers.back() != text) numbers.push_back(text);
        s.Frames(1);
    }
    EXPECT_THAT(numbers, ::testing::ElementsAre("3", "2", "1"));
    s.Frames(1);
    EXPECT_FALSE(Shown("CoreGame/Countdown/Dial"));
}

TEST_F(PauseScenario, TheSoundHoldsWhileAwayAndResumesWithTheGame) {
    s.Frames(2); // the main menu
    Away(true);
    EXPECT_TRUE(engine::AudioListener::pause) << "the main menu's music";
    Away(false);
    EXPECT_FALSE(engine::AudioListener::pause);

    s.Warmup(0);
    s.Go();
    Unfocused(true);
    EXPECT_TRUE(engine::AudioListener::pause);
    Unfocused(false);
    EXPECT_TRUE(engine::AudioListener::pause) << "during the countdown";
    Wait(3.2f);
    EXPECT_FALSE(pause->Paused());
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(PauseScenario, TheBackKeyInPlayOpensThePauseScreenAndOnItResumes) {
    s.Warmup(0);
    s.Go();
    Wait(1);
    Back();
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_TRUE(Shown("CoreGame")) << "the level stays behind the pause screen";
    EXPECT_FALSE(engine::AudioListener::pause) << "the buttons' clicks are heard";
    ExpectHeldFor(5);

    // Leaving and coming back keeps the player's pause.
    Away(true);
    Away(false);
    EXPECT_TRUE(Shown("Pause"));
    ExpectHeldFor(1);

    Back();
    EXPECT_FALSE(Shown("Pause"));
    ExpectTheCountdownThenPlay();

    // The back key during the countdown pauses again.
    Back();
    Tap("Pause/ResumeButton");
    ASSERT_TRUE(pause->Resuming());
    Back();
    EXPECT_TRUE(Shown("Pause"));
    ExpectHeldFor(4);
}

TEST_F(PauseScenario, ThePauseButtonOpensTheScreenWhoseButtonsRestartOrLeaveTheLevel) {
    s.Warmup(0);
    s.Go();
    Wait(1);
    Tap("CoreGame/PauseButton");
    ASSERT_TRUE(Shown("Pause"));
    Tap("Pause/RestartButton");
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_TRUE(Shown("CoreGame"));
    EXPECT_TRUE(InPlay());
    EXPECT_LT(s.core().GameStateMachine.GetCurrentStateDuration(), 0.2f) << "a fresh start";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(pause->Paused());

    Wait(1);
    Tap("CoreGame/PauseButton");
    Tap("Pause/HomeButton");
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(InPlay());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(pause->Started());

    // On the main menu the back key keeps the menu on screen.
    Back();
    EXPECT_TRUE(Shown("MainMenu"));
}

} // namespace
