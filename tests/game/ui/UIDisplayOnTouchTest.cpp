// The hand under the finger: shown only when the game definition asks for it, following the first touch.

#include "game/ui/UIDisplayOnTouch.h"

#include "game/flow/CoreDef.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class Hand : public ::testing::Test {
protected:
    // The finger source goes in before the hand exists. The hand then stays inactive while its
    // components are added, so UIDisplayOnTouch wakes with its definition and driver set and with
    // "IsVisible" already declared on that driver.
    Hand() {
        Input::SetSource(finger);
        const Ref<UiCanvas> canvas = world.CreateWith<UiCanvas>("Canvas");
        SceneObject& hand = world.Create("Hand", &canvas->Node());
        hand.SetActive(false);
        hand.AddComponent<UiRect>();
        anim = hand.AddComponent<AnimationDriver>();
        anim->AddParameter("IsVisible", AnimParameterType::Bool);
        display = hand.AddComponent<UIDisplayOnTouch>();
        display->CoreDef = &def;
        display->humanHandAnim = anim;
        hand.SetActive(true);
    }
    // Input holds its source statically, so the scripted finger must be taken out here or the next
    // test would still read it.
    ~Hand() override { Input::Reset(); }

    bool Visible() const { return anim->GetBool("IsVisible"); }

    test::TestWorld world;
    std::shared_ptr<ScriptedTouchSource> finger = std::make_shared<ScriptedTouchSource>();
    CoreDef def;
    Ref<AnimationDriver> anim;
    Ref<UIDisplayOnTouch> display;
};

TEST_F(Hand, FollowsTheFingerWhileItIsDownWhenTheDefinitionAsksForIt) {
    def.showHumanHand = true;
    world.Frame();
    EXPECT_FALSE(Visible());
    // One scripted step is used up per frame: the press at (300, 400), then the move to (350,
    // 420), then the lift.
    finger->Down({300, 400}).MoveTo({350, 420}).Up();
    world.Frame();
    EXPECT_TRUE(Visible());
    EXPECT_EQ(anim->Node().Position(), (Vec3{300, 400, 0}));
    world.Frame();
    EXPECT_TRUE(Visible());
    EXPECT_EQ(anim->Node().Position(), (Vec3{350, 420, 0}));
    world.Frame(); // the finger lifts
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(display->isShown);
}

TEST_F(Hand, NeverShowsWithoutTheDefinitionsFlag) {
    finger->Down({300, 400}).Hold(3).Up();
    for (int i = 0; i < 5; ++i) {
        world.Frame();
        EXPECT_FALSE(Visible());
    }
}

TEST_F(Hand, AShownHandHidesOnTheNextFrameOnceTheFlagIsOff) {
    def.showHumanHand = true;
    // The hold outlasts the three frames run here, so the hand can disappear because of the flag
    // alone and not because the finger lifted.
    finger->Down({300, 400}).Hold(5);
    world.Frames(2);
    ASSERT_TRUE(Visible());
    // The component holds a pointer to this definition, so a change here reaches it without
    // assigning it again.
    def.showHumanHand = false;
    world.Frame();
    EXPECT_FALSE(Visible());
}

} // namespace
