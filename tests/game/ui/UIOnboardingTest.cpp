// The first level's lessons on the real game: the hint follows the step until the first delivery,
// and once the first level is cleared the preference store keeps them from showing again.

#include "game/ui/UIOnboarding.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameEvents.h"
#include "game/princess/Princess.h"
#include "platform/services/PlayerPrefs.h"
#include "tests/scenario/ScenarioSteps.h"
#include "toolkit/UI/TextWrapper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Step = UIOnboarding::Step;

class FirstLevelLessons : public ::testing::Test {
protected:
    void SetUp() override {
        // The component is taken from the loaded game scene, with the hint, panel and hand already
        // wired to it. The check sits in SetUp because a fatal assertion returns from its
        // function, which a constructor does not allow.
        onboarding =
            s.world().scene().Find("UI")->FindChild("CoreGame/Onboarding")->GetComponent<UIOnboarding>();
        ASSERT_TRUE(onboarding.alive());
    }
    // Reads the text whether or not its panel is showing, so the tests check visibility
    // separately.
    std::string Hint() const { return onboarding->hint->text->text(); }
    bool HintShown() const { return onboarding->hintPanel->activeSelf(); }
    bool HandShown() const { return onboarding->hand->activeSelf(); }

    test::Scenario s;
    engine::Ref<UIOnboarding> onboarding;
};

} // namespace

TEST_F(FirstLevelLessons, FollowTheStepsUntilTheFirstDelivery) {
    steps::StartWithStillAIs(s, 0);
    s.Frames(2);
    EXPECT_EQ(onboarding->CurrentStep(), Step::Drag);
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(Hint(), "Drag to run");

    steps::Drag(s, {0, 1});
    // The drag needs some frames to count as running before the lesson moves on to picking up.
    s.Frames(20);
    EXPECT_EQ(onboarding->CurrentStep(), Step::PickUp);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Hint(), "Pick up burgers");

    Character& me = steps::PlayerRunner(s);
    steps::GiveLandedBurgers(s, me, 2);
    s.Frames(1);
    EXPECT_EQ(onboarding->CurrentStep(), Step::Deliver);
    EXPECT_EQ(Hint(), "Bring them to your princess");

    // The delivery is announced directly instead of walked, so the lesson must end on the event
    // itself.
    GameEvents::Of(s.world().scene()).onDelivery.Invoke({engine::Ref<Character>(me), me.princess, 2, 0});
    s.Frames(1);
    EXPECT_EQ(onboarding->CurrentStep(), Step::None);
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(HandShown());
}

TEST_F(FirstLevelLessons, AreNotShownAgainOnceTheFirstLevelIsCleared) {
    steps::StartWithStillAIs(s, 0);
    s.Frames(2);
    ASSERT_EQ(onboarding->CurrentStep(), Step::Drag);
    // Filling the first princess to her maximum decides the level, and it is this win that stores
    // the preference.
    s.core().AllPrincess[0]->TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
    s.Frames(5);
    ASSERT_TRUE(s.core().winnerPrincess.IsSet());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(onboarding->preferenceKey), 1);

    // The same level starts again in the same scene, so the stored preference is what keeps the
    // drag lesson away this time.
    steps::StartWithStillAIs(s, 0);
    s.Frames(2);
    EXPECT_EQ(onboarding->CurrentStep(), Step::None);
    EXPECT_FALSE(HintShown());
}

TEST_F(FirstLevelLessons, AreNotShownOnLaterLevels) {
    // Levels count from zero, so this is the second one, started with no preference stored by an
    // earlier win.
    steps::StartWithStillAIs(s, 1);
    s.Frames(2);
    EXPECT_EQ(onboarding->CurrentStep(), Step::None);
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(HandShown());
}
