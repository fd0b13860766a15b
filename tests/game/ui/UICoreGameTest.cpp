// The in-game screen: the pop-up counters that sum up the player's gains and losses, and the section
// progress bar of the real game scene.

#include "game/ui/UICoreGame.h"

#include "game/flow/AppController.h"
#include "game/ui/UIRootController.h"
#include "platform/scene/Scene.h"
#include "tests/support/Scenario.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using Toolkit::UI::UIIncrementableCounter;

namespace {

// Exercises the in-game screen at two levels. The pop-up tests use a bare screen with two counter
// templates, feed it item changes and read back every counter under the container; this delay is
// how long a pop-up keeps absorbing further changes. The section bar tests load the real scene,
// force a level of three sections, and raise the game controller's events by hand to see the
// markers' animator flags change.
constexpr float kDelay = 0.5f;

using Pair = std::pair<std::int64_t, std::int64_t>;

// A bare in-game screen: its two pop-up templates (kept out of the world) and their container.
class Popups : public ::testing::Test {
protected:
    Popups() {
        // Inactive templates keep their copies inactive until the screen shows them, which the
        // tests check on the pop-ups.
        gain->SetActive(false);
        loss->SetActive(false);
        gain->AddComponent<UIIncrementableCounter>();
        loss->AddComponent<UIIncrementableCounter>();
        // A position other than zero, so a pop-up that lost its template's placement under the
        // container would be noticed.
        gain->Node().SetLocalPosition({0, 40, 0});
        screen = world.CreateWith<UICoreGame>("CoreGame");
        screen->spawnCont = world.Create("Popups", &screen->Node());
        screen->ActiveCounter = true;
        screen->reuseSizeUpDelay = kDelay;
        screen->poppingGainTemplate = gain->GetComponent<UIIncrementableCounter>();
        screen->poppingLoseTemplate = loss->GetComponent<UIIncrementableCounter>();
    }

    // The pop-ups under the container, as (current value, target value).
    std::vector<Pair> Shown() const {
        // Pop-ups are listed in child order, which the tests expect to be the order of creation.
        // The first number is what the counter displays now, the second the sum it is counting
        // towards.
        std::vector<Pair> shown;
        const SceneNode& cont = screen->spawnCont->Node();
        for (std::size_t i = 0; i < cont.ChildCount(); ++i) {
            const UIIncrementableCounter& c =
                *cont.Child(i).GetSceneObject().GetComponent<UIIncrementableCounter>();
            shown.emplace_back(c.currentValue(), c.targetValue);
        }
        return shown;
    }

    test::TestWorld world;
    std::unique_ptr<SceneObject> gain = std::make_unique<SceneObject>("Gain");
    std::unique_ptr<SceneObject> loss = std::make_unique<SceneObject>("Loss");
    Ref<UICoreGame> screen;
};

TEST_F(Popups, NoPopupIsEverMadeWhileTheCountersAreOff) {
    screen->ActiveCounter = false;
    for (const int change : {1, 3, 0, -2})
        screen->OnChangeNbrItem(change);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Popups, GainsInQuickSuccessionAddUpOnOnePopup) {
    for (const int change : {1, 1, 2}) {
        screen->OnChangeNbrItem(change);
        // Each pause is 0.4 s, below the 0.5 s limit, but the third gain comes 0.8 s after the
        // first. All land on one pop-up only if the delay starts again with every gain.
        world.RunFor(kDelay * 0.8f);
    }
    EXPECT_THAT(Shown(), ElementsAre(Pair{4, 4}));
    const SceneObject& popup = screen->poppingSizeUp->GetSceneObject();
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(popup.Node().LocalPosition(), (Vec3{0, 40, 0})) << "at the template's own position";
    EXPECT_FLOAT_EQ(screen->sizeUpValue, 4);
}

TEST_F(Popups, AGainAfterALongerPauseStartsANewPopupFromZero) {
    screen->OnChangeNbrItem(3);
    world.RunFor(1); // the first pop-up counts up meanwhile
    screen->OnChangeNbrItem(2);
    // The pause of 1 s exceeds the delay, so the 2 is not added to the 3. The new counter still
    // shows 0 because no frame has run since it was made.
    EXPECT_THAT(Shown(), ElementsAre(Pair{3, 3}, Pair{0, 2}));
}

TEST_F(Popups, LossesAddUpAsNegativeNumbersAndNoChangeCountsAsALoss) {
    // Zero takes the branch of the losses: it creates a pop-up with target 0, which the -3 and -2
    // then bring to -5.
    screen->OnChangeNbrItem(0);
    EXPECT_THAT(Shown(), ElementsAre(Pair{0, 0}));
    EXPECT_TRUE(screen->poppingSizeDown->GetSceneObject().activeSelf());
    screen->OnChangeNbrItem(-3);
    screen->OnChangeNbrItem(-2);
    EXPECT_THAT(Shown(), ElementsAre(Pair{0, -5}));
    EXPECT_FALSE(screen->poppingSizeUp.IsSet());
}

TEST_F(Popups, GainsAndLossesKeepTheirOwnPopups) {
    screen->OnChangeNbrItem(2);
    screen->OnChangeNbrItem(-1);
    screen->OnChangeNbrItem(1);
    // The loss in between does not close the gain's pop-up: 2 + 1 = 3 on one, -1 on the other.
    EXPECT_THAT(Shown(), ElementsAre(Pair{0, 3}, Pair{0, -1}));
}

TEST_F(Popups, CleanUiRemovesTheCurrentPopupsAtOnce) {
    screen->OnChangeNbrItem(2);
    screen->OnChangeNbrItem(-1);
    screen->CleanUI();
    EXPECT_TRUE(Shown().empty());
    screen->OnChangeNbrItem(1);
    // The sum restarts as well: the new pop-up aims at 1, not at the earlier 2 plus 1.
    EXPECT_THAT(Shown(), ElementsAre(Pair{0, 1}));
}

// The section bar of the real scene, for a level of three sections at saved index 4.
class SectionBar : public ::testing::Test {
protected:
    void SetUp() override {
        screen = s.world().scene().Find("UI")->GetComponent<UIRootController>()->coreGame;
        AppController& app = *screen->appController;
        app.savedDataController->SavedData().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 4);
        // Quitting warms the level up again and draws its sections anew, so the saved index must
        // be set before this and the section list altered after it.
        app.Quit();
        CoreController& core = s.core();
        // Repeats the first template until there are three; the list must not be empty, as its
        // first element is read.
        core.currentLevelTemplates.resize(3, core.currentLevelTemplates.front());
        // The bar is built from the section list as it stands now, so this comes after the resize.
        screen->Show();
        bar = screen->sectionsProgression;
    }
    // Each marker as "current/complete" flags, e.g. "C-" for current, not complete.
    std::vector<std::string> Markers() const {
        std::vector<std::string> marks;
        for (const Ref<UISection>& marker : bar->sections)
            marks.push_back(std::string(marker->anim->GetBool("Current") ? "C" : "-") +
                            (marker->anim->GetBool("Complete") ? "C" : "-"));
        return marks;
    }
    static bool ShowsNumber(const UISection& marker) { return marker.levelCont->activeSelf(); }

    test::Scenario s;
    Ref<UICoreGame> screen;
    Ref<UILevelSectionsProgression> bar;
};

TEST_F(SectionBar, ShowsTheLevelThenOneMarkerPerSectionEndingWithTheNextLevel) {
    const UISection& start = *bar->startSection;
    // The saved index counts from 0 and the display from 1: index 4 shows as level 5, and the last
    // marker announces level 6.
    EXPECT_EQ(start.levelTxt->text(), "5");
    EXPECT_TRUE(start.anim->GetBool("Complete"));
    EXPECT_FALSE(start.anim->GetBool("Current"));
    ASSERT_EQ(bar->sections.size(), 3u);
    EXPECT_FALSE(ShowsNumber(*bar->sections[0]));
    EXPECT_FALSE(ShowsNumber(*bar->sections[1]));
    EXPECT_TRUE(ShowsNumber(*bar->sections[2]));
    EXPECT_EQ(bar->sections[2]->levelTxt->text(), "6");
    EXPECT_THAT(Markers(), ElementsAre("C-", "--", "--"));
    EXPECT_EQ(screen->level->targetValue, 5);
}

TEST_F(SectionBar, ACompletedSectionTurnsItsMarkerCompleteAndTheNextIndexMovesTheCurrentOne) {
    s.core().onSectionCompleted.Invoke();
    // The index has not moved yet, so the first marker is both current and complete for the
    // moment.
    EXPECT_THAT(Markers(), ElementsAre("CC", "--", "--"));
    // Set before the event is raised, because the bar takes the current section from the
    // controller when notified.
    s.core().CurrentSectionIndex = 1;
    s.core().onSectionChanged.Invoke();
    EXPECT_THAT(Markers(), ElementsAre("-C", "C-", "--"));
}

TEST_F(SectionBar, TheBarIsRebuiltAtTheNextStartAndTheOldMarkersGoAtTheEndOfTheFrame) {
    // A copy of the references, since showing the screen again replaces the bar's own list.
    const std::vector<Ref<UISection>> old = bar->sections;
    screen->Show();
    s.Frames(1);
    for (const Ref<UISection>& marker : old)
        EXPECT_FALSE(marker.alive());
    // Three and not six: the frame above has removed the markers of the first build.
    EXPECT_EQ(bar->sectionsCont->Node().ChildCount(), 3u);
}

} // namespace
