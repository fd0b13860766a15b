#include "toolkit/core/PauseController.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Toolkit {
namespace {

using ::testing::ElementsAre;

// A pause controller whose signals are written down in order, the development mode off.
class PauseControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetEditor(false);
        Fresh();
    }
    // A new controller in place of the current one.
    void Fresh() {
        if (pause.alive()) engine::Scene::DestroyImmediate(pause->GetSceneObject());
        heard.clear();
        pause = world.CreateWith<PauseController>("Pause");
        pause->onGamePaused.AddListener([this] { heard.push_back("paused"); });
        pause->onGameResuming.AddListener([this] { heard.push_back("resuming"); });
        pause->onGameResumed.AddListener([this] { heard.push_back("resumed"); });
    }
    void TearDown() override { engine::Application::SetEditor(false); }

    // One letter per step: S start, X stop, P/p application paused/resumed, F/f focus lost/regained,
    // D a direct Pause(), R a direct Resume(), T four seconds of real time.
    void Play(const std::string& steps) {
        for (const char step : steps) {
            switch (step) {
            case 'S':
                pause->StartGame();
                break;
            case 'X':
                pause->StopGame();
                break;
            case 'P':
                world.scene().SendApplicationPause(true);
                break;
            case 'p':
                world.scene().SendApplicationPause(false);
                break;
            case 'F':
                world.scene().SendApplicationFocus(false);
                break;
            case 'f':
                world.scene().SendApplicationFocus(true);
                break;
            case 'D':
                pause->Pause();
                break;
            case 'R':
                pause->Resume();
                break;
            case 'T':
                world.Frames(40, 0.1f);
                break;
            }
            world.Frame();
        }
    }

    test::TestWorld world;
    engine::Ref<PauseController> pause;
    std::vector<std::string> heard;
};

TEST_F(PauseControllerTest, ApplicationEventsBecomeGameSignals) {
    using V = std::vector<std::string>;
    const struct {
        const char* steps;
        int countdown;
        bool autoResume;
        V signals;
        bool paused; // at the end
    } cases[] = {
        {"P", 0, true, {}, false}, // no game yet: no signal
        {"SP", 0, true, {"paused"}, true},
        {"SPp", 0, false, {"paused"}, true}, // stays paused until Resume
        {"SPpR", 0, false, {"paused", "resumed"}, false},
        {"SPp", 0, true, {"paused", "resumed"}, false}, // below 1 s: at once
        {"SPp", 3, true, {"paused", "resuming"}, true}, // the countdown runs
        {"SPpT", 3, true, {"paused", "resuming", "resumed"}, false},
        // Away again during the countdown: paused again through Pause(), counted down again on return.
        {"SPpPT", 3, true, {"paused", "resuming", "paused"}, true},
        {"SPpPpT", 3, true, {"paused", "resuming", "paused", "resuming", "resumed"}, false},
        {"SPpFfT", 3, true, {"paused", "resuming", "paused", "resuming", "resumed"}, false},
        {"SPpDT", 3, true, {"paused", "resuming", "paused"}, true}, // a direct Pause stops it
        {"SPpXT", 3, true, {"paused", "resuming"}, false},          // a stopped game does not resume
        {"SFPpf", 0, true, {"paused", "resumed"}, false},           // focus and pause are one absence
        {"SFPpf", 3, true, {"paused", "resuming"}, true},           // back only once both are back
        {"SFf", 0, true, {"paused", "resumed"}, false},
        {"SPfp", 0, true, {"paused", "resumed"}, false},
        {"SPPp", 0, true, {"paused", "resumed"}, false},
        {"SD", 0, true, {"paused"}, true},
        {"D", 0, true, {}, false},
        // A game started while away pauses at once, and resumes on return.
        {"PS", 0, true, {"paused"}, true},
        {"FS", 3, true, {"paused"}, true},
        {"PSpT", 3, true, {"paused", "resuming", "resumed"}, false},
        {"PSXpS", 0, true, {"paused"}, false}, // a game started after the return plays
        // The player's own pause outlasts leaving and coming back; their Resume() counts down as usual.
        {"SDPpT", 3, true, {"paused"}, true},
        {"SDPpRT", 3, true, {"paused", "resuming", "resumed"}, false},
        {"SDRPpT", 3, true, {"paused", "resuming", "paused", "resuming", "resumed"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steps << ", countdown " << c.countdown);
        Fresh();
        pause->resumingCountdown = c.countdown;
        pause->autoResume = c.autoResume;

        Play(c.steps);

        EXPECT_EQ(heard, c.signals);
        EXPECT_EQ(pause->Paused(), c.paused);
    }
}

TEST_F(PauseControllerTest, TheCountdownRunsOnRealTimeAndResumesStrictlyAfterIt) {
    pause->resumingCountdown = 3;
    pause->autoResume = true;
    pause->onGamePaused.AddListener([] { engine::Time::SetTimeScale(0); });
    pause->onGameResumed.AddListener([] { engine::Time::SetTimeScale(1); });
    std::vector<float> remainingWhenResuming;
    float start = 0;
    pause->onGameResuming.AddListener([&] {
        remainingWhenResuming.push_back(pause->ResumingRemainingTime());
        start = engine::Time::UnscaledNow();
    });
    Play("SPp");
    ASSERT_TRUE(pause->Resuming());
    EXPECT_THAT(remainingWhenResuming, ElementsAre(3.0f)) << "listeners can show the whole countdown";

    float last = pause->ResumingRemainingTime();
    while (pause->Resuming() && engine::Time::UnscaledNow() - start < 10) {
        world.Frame(0.25f);
        const float remaining = pause->ResumingRemainingTime();
        EXPECT_LE(remaining, last) << "it only goes down";
        last = remaining;
    }
    const float resumedAfter = engine::Time::UnscaledNow() - start;
    EXPECT_GT(resumedAfter, 3.0f);
    EXPECT_LE(resumedAfter, 3.25f);
    EXPECT_FLOAT_EQ(last, 0);
    EXPECT_THAT(heard, ElementsAre("paused", "resuming", "resumed"));
    EXPECT_FALSE(pause->Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PauseControllerTest, TheDevelopmentModeIgnoresTheApplicationUnlessAskedNotTo) {
    engine::Application::SetEditor(true);
    for (const bool pauseInEditor : {false, true}) {
        pause->pauseInEditor = pauseInEditor;
        heard.clear();
        Play("SP");
        EXPECT_EQ(heard, pauseInEditor ? std::vector<std::string>{"paused"} : std::vector<std::string>{})
            << pauseInEditor;
        EXPECT_EQ(pause->Away(), pauseInEditor);
        Play("pX");
        heard.clear();
        Play("PS");
        EXPECT_EQ(heard, pauseInEditor ? std::vector<std::string>{"paused"} : std::vector<std::string>{})
            << "started while away, " << pauseInEditor;
        Play("pX");
    }
}

TEST_F(PauseControllerTest, ADisabledControllerDoesNotPause) {
    pause->StartGame();
    pause->SetEnabled(false);
    pause->Pause();
    EXPECT_FALSE(pause->Paused());
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace Toolkit
