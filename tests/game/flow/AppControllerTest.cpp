// The application controller on the real game scene: the level it warms up, what the results of a
// level change in the saved data (and on disk), the debug operations and the development keys.

#include "game/flow/AppController.h"
#include "game/flow/AppSettings.h"
#include "game/flow/ScoreController.h"
#include "platform/core/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "tests/scenario/ScenarioSteps.h"
#include "toolkit/Vibration/VibrationManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Each test gets its own Scenario, so saved data and level state start afresh. The counters record
// the controller's events from the end of SetUp on; what was raised while the scene was being
// built is not counted.
class App : public ::testing::Test {
protected:
    void SetUp() override {
        app = s.world().scene().Find("App")->GetComponent<AppController>();
        settings = s.world().scene().Find("App")->GetComponent<AppSettings>();
        app->onLevelCleared.AddListener([this] { ++levelCleared; });
        app->onBestScoreChanged.AddListener([this] { ++bestScoreChanged; });
        app->onCurrenciesChanged.AddListener([this] { ++currenciesChanged; });
        app->onLevelChanged.AddListener([this] { ++levelChanged; });
        app->onGameExited.AddListener([this] { ++gameExited; });
    }
    // The editor flag is static, so it outlives the fixture. Clearing it here covers tests that
    // stop early as well, and the next test does not inherit the development keys.
    void TearDown() override { engine::Application::SetEditor(false); }

    // Returns a reference into the data the controller holds, so a test can arrange a count in
    // place before it acts.
    SavedDataInventory& Inventory() { return app->savedDataController->SavedData().inventory; }
    std::string SavedFile() const { return s.dataFolder().Read("save.json"); }
    bool InWarmup() { return s.core().GameStateMachine.CurrentState() == &s.core().GS_WARMUP; }

    // Play the warmed-up level with the AIs still, then fill one team's princess at once: victory for
    // team 0, game over for the others.
    void PlayAndEnd(int fullTeam, std::int64_t score = 0) {
        // The order matters: the level must be running before a princess can end it, and the score
        // must be in before the ending that may register it.
        app->Go();
        s.Frames(1);
        steps::HoldTheAIsStill(s);
        // A zero score skips the call altogether, so a test that passes none sees no score event.
        if (score) s.core().scoreController->IncScore(score, {}, ScoreType::DEFAULT_SCORE);
        Princess& princess = *s.core().AllPrincess[static_cast<std::size_t>(fullTeam)];
        // Hands over exactly maxFood pieces in one call, which fills the princess without any
        // runner carrying food. The frame that follows lets the game react before the caller
        // checks the results.
        princess.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
        s.Frames(1);
    }

    test::Scenario s;
    engine::Ref<AppController> app;
    engine::Ref<AppSettings> settings;
    int levelCleared = 0, bestScoreChanged = 0, currenciesChanged = 0, levelChanged = 0, gameExited = 0;
};

TEST_F(App, AFreshRunWarmsUpLevelZeroAndSavesTheNewRecord) {
    EXPECT_EQ(s.core().CurrentLevelIdx, 0);
    EXPECT_TRUE(InWarmup());
    EXPECT_EQ(app->GetPlayerLevel(), 0);
    // Level 0 has no entry of its own: both inventory lists are empty although GetPlayerLevel
    // answers 0. The two switches are written with their defaults, on.
    EXPECT_EQ(SavedFile(),
              R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})");
}

TEST_F(App, AVictoryAdvancesTheLevelAndTheNextQuitWarmsItUp) {
    PlayAndEnd(0);

    EXPECT_EQ(app->GetPlayerLevel(), 1);
    EXPECT_EQ(levelCleared, 1);
    // The closing bracket makes this exact: the new level, 1, is the only count stored, with no
    // entry for score or coins.
    EXPECT_NE(SavedFile().find(R"("values":[1])"), std::string::npos) << SavedFile();
    app->Quit();
    EXPECT_EQ(s.core().CurrentLevelIdx, 1);
    EXPECT_EQ(gameExited, 1);
}

TEST_F(App, AGameOverKeepsTheLevelAndReplaysItWithTheSameSections) {
    // Noted before play, so the last check compares two separate warm-ups of level 0 and would
    // catch a new choice of sections.
    const auto sections = s.core().CurrentLevelTemplates();
    PlayAndEnd(1);

    EXPECT_EQ(app->GetPlayerLevel(), 0);
    EXPECT_EQ(levelCleared, 0);
    app->Quit();
    s.Frames(1);
    EXPECT_EQ(s.core().CurrentLevelIdx, 0);
    EXPECT_EQ(s.core().CurrentLevelTemplates(), sections);
}

TEST_F(App, TheBestScoreIsRecordedOnlyWhenBeaten) {
    const struct {
        std::int64_t best, score, expected;
        int raised;
    } cases[] = {{0, 0, 0, 0}, {5, 7, 7, 1}, {7, 5, 7, 0}, {7, 7, 7, 0}, {-3, -1, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", score " << c.score);
        Inventory().SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, c.best);
        // Scores add up on the one shared controller. Without this reset the third row would reach
        // 7 + 5 = 12 and beat its best of 7.
        s.core().scoreController->Reset();
        s.core().scoreController->IncScore(c.score, {}, ScoreType::DEFAULT_SCORE);
        // Cleared after the arrangement, so only events raised by RegisterBestScore count.
        bestScoreChanged = 0;

        app->RegisterBestScore();

        EXPECT_EQ(app->GetBestScore(), c.expected);
        EXPECT_EQ(bestScoreChanged, c.raised);
    }
}

TEST_F(App, BothEndingsRegisterABeatenBestScore) {
    for (const int team : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "full team " << team);
        // Put back to 2 in each round; otherwise the second round's 9 would merely tie with the
        // first round's 9.
        Inventory().SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 2);
        // Leaves the ending of the previous round and returns to a warmed-up level that PlayAndEnd
        // can start. In the first round nothing has been played yet.
        app->Quit();
        PlayAndEnd(team, 9);
        EXPECT_EQ(app->GetBestScore(), 9);
        EXPECT_NE(SavedFile().find("9"), std::string::npos);
    }
}

TEST_F(App, CoinsAreSavedOneWinAtATimeIncludingTheMultipliedExtra) {
    CoreCurrenciesController& coins = s.core().currenciesController;
    coins.WinCurrency(3, {});
    EXPECT_EQ(app->GetCurrencies(), 3);
    EXPECT_EQ(currenciesChanged, 1);
    EXPECT_NE(SavedFile().find(R"("values":[3])"), std::string::npos) << SavedFile();

    // Multiplying pays only the difference. With a multiplier of 3, the 3 coins already saved gain
    // 6 and make 9; saving the full product again would give 12.
    coins.MultiplyCurrencies({});
    const int multiplier = s.core().def->currencies.currencyMultiplier;
    EXPECT_EQ(app->GetCurrencies(), 3 * multiplier);
    EXPECT_EQ(currenciesChanged, 2);
}

TEST_F(App, TheDebugOperationsChangeCoinsAndLevel) {
    // Two calls give 200000, so each one adds 100000 to what is there instead of setting a fixed
    // amount.
    app->DebugRich();
    app->DebugRich();
    EXPECT_EQ(app->GetCurrencies(), 200000);
    app->DebugPoor();
    EXPECT_EQ(app->GetCurrencies(), 0);
    EXPECT_EQ(currenciesChanged, 3);

    // Unlike a victory, this warms the new level up at once, with no Quit in between.
    app->DebugNextLevel();
    EXPECT_EQ(app->GetPlayerLevel(), 1);
    EXPECT_EQ(s.core().CurrentLevelIdx, 1);
    EXPECT_EQ(levelChanged, 1);
}

TEST_F(App, ResetDataDuringPlayClearsEverythingAndWarmsUpLevelZero) {
    app->DebugNextLevel();
    app->DebugRich();
    // A key the test invents, so it can vanish only if the reset clears all preferences and not
    // just the game's own.
    engine::PlayerPrefs::SetString("seen", "yes");
    app->Go();
    s.Frames(1);

    app->ResetData();

    EXPECT_FALSE(engine::PlayerPrefs::HasKey("seen"));
    EXPECT_EQ(app->GetPlayerLevel(), 0);
    EXPECT_EQ(app->GetCurrencies(), 0);
    EXPECT_EQ(s.core().CurrentLevelIdx, 0);
    EXPECT_TRUE(InWarmup());
    EXPECT_EQ(SavedFile(),
              R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})");
}

TEST_F(App, TheDevelopmentKeysWorkOnlyInTheDevelopmentMode) {
    const struct {
        engine::Key key;
        bool editor;
        std::int64_t level;
        // In the editor R starts play, U moves on to level 1 and stays in warm-up, and Q leaves
        // level 0 warmed up. With the editor flag off, the same R and U change nothing.
        bool playing;
    } cases[] = {{engine::Key::R, true, 0, true},
                 {engine::Key::Q, true, 0, false},
                 {engine::Key::U, true, 1, false},
                 {engine::Key::R, false, 0, false},
                 {engine::Key::U, false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << ", editor " << c.editor);
        // Undoes the previous row, which may have left a game running (R) or the level at 1 (U).
        app->ResetData();
        s.Frames(1);
        engine::Application::SetEditor(c.editor);

        s.touches().PressKey(c.key).ReleaseKey(c.key);
        s.Frames(2);

        EXPECT_EQ(app->GetPlayerLevel(), c.level);
        EXPECT_EQ(InWarmup(), !c.playing);
    }
}

TEST_F(App, TheAudioSwitchSilencesTheSoundAndMusicGroups) {
    // The parameter names are read from the scene's own manager, so a name unknown to the mixer
    // fails the assertions too.
    const Toolkit::AudioManager& audio = *settings->audioManager;
    float sfx = 1, music = 1;
    settings->AudioEnabled(false);
    ASSERT_TRUE(audio.mixer->GetFloat(audio.sfxVolumeParamName, sfx));
    ASSERT_TRUE(audio.mixer->GetFloat(audio.musicVolumeParamName, music));
    EXPECT_EQ(sfx, Toolkit::AudioManager::kDisabledLevel);
    EXPECT_EQ(music, Toolkit::AudioManager::kDisabledLevel);
    settings->AudioEnabled(true);
    ASSERT_TRUE(audio.mixer->GetFloat(audio.sfxVolumeParamName, sfx));
    EXPECT_EQ(sfx, Toolkit::AudioManager::kEnabledLevel);
}

TEST_F(App, TheSwitchesAreSavedAndApplied) {
    settings->audioManager = {};
    settings->VibrationsEnabled(false);
    EXPECT_FALSE(Toolkit::Vibration::VibrationManager::Enabled);
    // With no audio manager wired, the switch is still saved and shown.
    settings->AudioEnabled(false);
    EXPECT_FALSE(settings->AudioEnabled());
    EXPECT_EQ(SavedFile(),
              R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":false,"audioEnabled":false})");
    // Enabled is static and survives the fixture, so switching it back on also restores it for
    // later tests.
    settings->VibrationsEnabled(true);
    EXPECT_TRUE(Toolkit::Vibration::VibrationManager::Enabled);
}

} // namespace
