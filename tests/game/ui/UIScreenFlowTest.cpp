// The screens of the real game scene: which one is on screen as the game is left, started, lost and won,
// and what the main menu and the end screens show.

#include "game/flow/AppController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/ScoreController.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"
#include "platform/services/Resources.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/scenario/ScenarioSteps.h"
#include "toolkit/Localization/LocalizationManager.h"
#include "toolkit/UI/TextWrapper.h"
#include "toolkit/UI/UIMenusController.h"
#include "toolkit/core/VersionUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Toolkit::UI::UIIncrementableCounter;

// Runs the real scene with the screens' score counters added by hand. Most tests drive it through
// PlayAndEnd and then ask OnScreen which of the four screens is left showing.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        root = s.world().scene().Find("UI")->GetComponent<UIRootController>();
        app = root->appController;
        // Counts each time the victory screen reports being hidden; a test that needs an exact
        // number clears the count first.
        root->victory->onHide.AddListener([this](const std::string&) { ++victoryHidden; });
        GiveTheScreensTheirScores();
    }

    // No level of the content gives points, so its screens show no score and no best; the screens'
    // code still counts them when a screen has its counters, as these tests give them.
    void GiveTheScreensTheirScores() {
        // These four must be unset in the content. If a screen gained its own counter, the
        // assertion would stop the setup here before it was replaced.
        ASSERT_FALSE(root->mainMenu->bestScore.IsSet());
        ASSERT_FALSE(root->victory->scoreCounter.IsSet());
        ASSERT_FALSE(root->victory->best.IsSet());
        ASSERT_FALSE(root->gameOver->scoreCounter.IsSet());
        root->mainMenu->bestScore = Counter(*root->mainMenu, "BEST_SCORE_FORMAT");
        // The main menu is already on screen by now, so its new counter needs its starting value
        // here. The end screens fill theirs when they are shown.
        root->mainMenu->bestScore->Init(0);
        root->victory->scoreCounter = Counter(*root->victory, "SCORE_FORMAT");
        root->victory->best = s.world().Create("Best", &root->victory->Node());
        root->gameOver->scoreCounter = Counter(*root->gameOver, "SCORE_FORMAT");
    }
    // Builds a counter on a new object under the screen. The rect and text are added before the
    // wrapper that becomes the counter's text, and the format is a localisation key, not the
    // format itself.
    engine::Ref<UIIncrementableCounter> Counter(UIMenu& screen, const char* format) {
        engine::SceneObject& object = s.world().Create(format, &screen.Node());
        object.AddComponent<engine::UiRect>();
        object.AddComponent<engine::UiText>();
        const engine::Ref<UIIncrementableCounter> counter = object.AddComponent<UIIncrementableCounter>();
        counter->text = object.AddComponent<Toolkit::UI::TextWrapper>();
        counter->strFormat = format;
        counter->localized = true;
        return counter;
    }

    // Returns the live inventory by reference, so a count set through it is what the game reads
    // next.
    SavedDataInventory& Inventory() { return app->savedDataController->SavedData().inventory; }
    static bool Shown(const engine::Ref<UIMenu>& menu) { return menu->GetSceneObject().activeSelf(); }
    static std::string Text(const engine::Ref<UIIncrementableCounter>& counter) {
        return counter->text->text();
    }
    // A counter's text in the current language.
    static std::string Shows(const char* formatKey, std::int64_t value) {
        // The expected text goes through the same localisation as the screen, so the tests hold in
        // whichever language is current.
        return Toolkit::Localization::LocalizationManager::Instance()->LocalizeFormat(formatKey, value);
    }
    // The one screen on screen, by name; "none" or "several" otherwise.
    std::string OnScreen() const {
        std::string shown = "none";
        // The screens have different types, so each is converted to a plain menu reference to fit
        // one list. The first visible one gives its name, and a second or later one turns the
        // answer into "several". The HUD is not counted, as it shows alongside the main menu.
        for (const engine::Ref<UIMenu> menu :
             {engine::Ref<UIMenu>(root->mainMenu), engine::Ref<UIMenu>(root->coreGame),
              engine::Ref<UIMenu>(root->gameOver), engine::Ref<UIMenu>(root->victory)})
            if (Shown(menu)) shown = shown == "none" ? menu->GetName() : "several";
        return shown;
    }

    // Plays the warmed-up level with the AIs held still, with `score` points, and fills one team's
    // princess at once: victory for team 0, game over for the others.
    void PlayAndEnd(int fullTeam, std::int64_t score) {
        // The order matters: the runners must exist before the AIs can be stilled, and the score
        // must be in before the princess is full, because the end screen takes it when the level
        // ends. The team is used directly as an index into the princesses, so it must be a valid
        // one.
        root->mainMenu->StartGame();
        s.Frames(1);
        steps::HoldTheAIsStill(s);
        s.core().scoreController->IncScore(score, {}, ScoreType::DEFAULT_SCORE);
        Princess& princess = *s.core().AllPrincess[static_cast<std::size_t>(fullTeam)];
        // Exactly the maximum is handed over in one go, and the frame after it lets the game see
        // the full princess and change screens.
        princess.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
        s.Frames(1);
    }

    test::Scenario s;
    engine::Ref<UIRootController> root;
    engine::Ref<AppController> app;
    int victoryHidden = 0;
};

TEST_F(Screens, TheGameSceneHasAUiRootOnAReferenceCanvas) {
    engine::SceneObject& ui = *s.world().scene().Find("UI");
    const engine::Ref<engine::UiCanvas> canvas = ui.GetComponent<engine::UiCanvas>();
    ASSERT_TRUE(canvas.alive());
    EXPECT_EQ(canvas->referenceResolution, (engine::Vec2{1080, 1920}));
    EXPECT_TRUE(ui.GetComponent<Toolkit::UI::UIMenusController>().alive());
    for (const engine::Ref<UIMenu> menu :
         {engine::Ref<UIMenu>(root->mainMenu), engine::Ref<UIMenu>(root->coreGame),
          engine::Ref<UIMenu>(root->gameOver), engine::Ref<UIMenu>(root->victory)}) {
        ASSERT_TRUE(menu.alive());
        // Each screen must share the root's app controller, or its buttons would act on a
        // different game.
        EXPECT_EQ(menu->appController, app) << menu->GetName();
    }
    EXPECT_TRUE(root->hud->uiCoins.alive());
}

TEST_F(Screens, AFirstLaunchShowsTheMainMenuWithLevelOneBestZeroAndBothSwitchesOn) {
    EXPECT_EQ(OnScreen(), "MainMenu");
    const UIMainMenu& menu = *root->mainMenu;
    // The saved level index counts from zero and the screens count from one, so a fresh save shows
    // 1.
    EXPECT_EQ(menu.level->currentValue(), 1);
    EXPECT_EQ(Text(menu.level), Shows("LEVEL_FORMAT", 1));
    EXPECT_EQ(menu.bestScore->currentValue(), 0);
    EXPECT_EQ(Text(menu.bestScore), Shows("BEST_SCORE_FORMAT", 0));
    EXPECT_TRUE(menu.vibrationToggle->IsOn());
    EXPECT_TRUE(menu.soundsToggle->IsOn());
    EXPECT_TRUE(root->hud->GetSceneObject().activeSelf());
}

TEST_F(Screens, TheSwitchesShowAndSetTheSavedSettings) {
    UIMainMenu& menu = *root->mainMenu;
    // SetIsOn notifies its listeners, and that is how the switch reaches the saved data, with no
    // frame in between.
    menu.vibrationToggle->SetIsOn(false);
    menu.soundsToggle->SetIsOn(false);
    const SavedData& data = app->savedDataController->SavedData();
    EXPECT_FALSE(data.vibrationEnabled);
    EXPECT_FALSE(data.audioEnabled);

    // A menu set up from saved settings that are off shows them off.
    menu.vibrationToggle->SetIsOnWithoutNotify(true);
    // Turned on without notifying, the switches now disagree with the saved settings, which stay
    // off. OnSetup therefore has something to correct; with SetIsOn the saved values would have
    // followed.
    menu.soundsToggle->SetIsOnWithoutNotify(true);
    menu.OnSetup();
    EXPECT_FALSE(menu.vibrationToggle->IsOn());
    EXPECT_FALSE(menu.soundsToggle->IsOn());
}

TEST_F(Screens, StartingShowsTheInGameScreenAndTheStartButtonStartsTheGame) {
    root->mainMenu->StartGame();
    // The states are members of the core controller, so comparing addresses tells which one is
    // current.
    EXPECT_EQ(s.core().GameStateMachine.CurrentState(), &s.core().GS_STARTED);
    EXPECT_EQ(OnScreen(), "CoreGame");
}

TEST_F(Screens, ClearingLevelOneShowsItsVictoryWithTheScoreCountingUpAndTheBestMark) {
    PlayAndEnd(0, 40);

    EXPECT_EQ(OnScreen(), "Victory");
    const UIVictory& victory = *root->victory;
    EXPECT_EQ(victory.levelCounter->currentValue(), 1);
    EXPECT_EQ(Text(victory.levelCounter), Shows("LEVEL_CLEARED_FORMAT", 1));
    // The target is set at once while the shown value is still on its way, so the two are checked
    // apart. Two seconds later the count has arrived.
    EXPECT_EQ(victory.scoreCounter->targetValue, 40);
    EXPECT_LT(victory.scoreCounter->currentValue(), 40) << "the score counts up from 0";
    // Nothing was saved as best before, so 40 beats it and the mark shows.
    EXPECT_TRUE(victory.best->activeSelf());
    s.RunFor(2);
    EXPECT_EQ(victory.scoreCounter->currentValue(), 40);

    root->victory->Continue();
    EXPECT_EQ(OnScreen(), "MainMenu");
    // The win moves the saved level on and stores the score as the new best, and the menu shows
    // both when it returns.
    EXPECT_EQ(root->mainMenu->level->currentValue(), 2);
    EXPECT_EQ(root->mainMenu->bestScore->currentValue(), 40);
}

TEST_F(Screens, AVictoryBelowTheBestScoreShowsNoBestMark) {
    // The best must be in place before the level ends, when 99 is compared with it and falls one
    // short.
    Inventory().SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 100);
    PlayAndEnd(0, 99);
    EXPECT_EQ(OnScreen(), "Victory");
    EXPECT_FALSE(root->victory->best->activeSelf());
}

TEST_F(Screens, AGameOverOnLevelThreeBelowTheBestShowsLevelThreeAndTheMenuStaysOnIt) {
    // Index 2 is level three. It is changed after launch, so the game is quit before playing to
    // bring the new level in.
    Inventory().SetCount(SavedDataTUType::LEVEL_IDX, 2);
    Inventory().SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 100);
    app->Quit();
    PlayAndEnd(1, 30);

    EXPECT_EQ(OnScreen(), "GameOver");
    const UIGameOver& over = *root->gameOver;
    EXPECT_EQ(over.levelCounter->currentValue(), 3);
    EXPECT_EQ(Text(over.levelCounter), Shows("LEVEL_FORMAT", 3));
    EXPECT_EQ(over.scoreCounter->targetValue, 30);

    root->gameOver->Quit();
    EXPECT_EQ(OnScreen(), "MainMenu");
    // Losing moves neither number: the level stays at three and 30 does not replace the best of
    // 100.
    EXPECT_EQ(root->mainMenu->level->currentValue(), 3);
    EXPECT_EQ(root->mainMenu->bestScore->currentValue(), 100);
}

TEST_F(Screens, ContinueOnTheVictoryScreenHidesItTwice) {
    PlayAndEnd(0, 5);
    // Starting and ending the level may already have hidden the screen, so the count begins again
    // just before Continue.
    victoryHidden = 0;
    root->victory->Continue();
    // One press reports the hiding twice, so a listener of onHide has to cope with a repeat.
    EXPECT_EQ(victoryHidden, 2);
    EXPECT_FALSE(Shown(root->victory));
}

TEST_F(Screens, ARootWithoutAMainMenuStillHidesEveryOtherScreenWhenTheGameIsExited) {
    PlayAndEnd(0, 5);
    // The root's reference is cleared below, so this copy keeps the menu reachable for the check
    // at the end. It is hidden by hand because the root can no longer do so.
    const engine::Ref<UIMainMenu> menu = root->mainMenu;
    menu->Hide();
    root->mainMenu = {};
    app->Quit();
    for (const engine::Ref<UIMenu> screen :
         {engine::Ref<UIMenu>(menu), engine::Ref<UIMenu>(root->coreGame), engine::Ref<UIMenu>(root->gameOver),
          engine::Ref<UIMenu>(root->victory)})
        EXPECT_FALSE(Shown(screen)) << screen->GetName();
}

TEST_F(Screens, TheMainMenuShowsTheVersionOfTheBuild) {
    // Directs resource loading to the scenario's content until the test ends, for the menu as well
    // as for the lookup below. It must be in place before Quit, which shows the menu again and so
    // fills in its version.
    engine::Resources::Scope resources(s.world().ContentDatabase());
    app->Quit();
    const engine::Ref<Toolkit::VersionData> version = Toolkit::VersionUtils::GetVersionData();
    ASSERT_TRUE(version.alive());
    EXPECT_EQ(root->mainMenu->version->text(), version->GetVersionLongName());
}

} // namespace

// What the player did instead of a score: the burgers its runner delivered in the level, counting up
// on either end screen, from zero again in the next level.
TEST_F(Screens, TheEndScreensShowTheBurgersThePlayerDelivered) {
    // The level is started here so that the runner and the rival can be picked and the deliveries
    // fall inside it. PlayAndEnd then calls StartGame a second time, and the count has to survive
    // that.
    root->mainMenu->StartGame();
    s.Frames(1);
    steps::HoldTheAIsStill(s);
    Character& me = steps::PlayerRunner(s);
    const engine::Ref<Character> rival = s.core().AllAIs.front()->character;
    GameEvents& events = GameEvents::Of(s.world().scene());
    // The player's 5 and 3 make 8. The rival's 9 must stay out, or the screen would show 17, and
    // the last field of the event adds nothing to the count.
    events.onDelivery.Invoke({engine::Ref<Character>(me), me.princess, 5, 1});
    events.onDelivery.Invoke({rival, rival->princess, 9, 0});
    events.onDelivery.Invoke({engine::Ref<Character>(me), me.princess, 3, 0});
    PlayAndEnd(1, 0);
    ASSERT_EQ(OnScreen(), "GameOver");
    // Unlike the score counters, this one belongs to the content and is found by its path on the
    // card.
    const engine::Ref<UIIncrementableCounter> delivered =
        root->gameOver->GetSceneObject().FindChild("Card/Delivered")->GetComponent<UIIncrementableCounter>();
    EXPECT_EQ(delivered->targetValue, 8);
    s.RunFor(2);
    EXPECT_EQ(Text(delivered), Shows("DELIVERED_FORMAT", 8));
}
