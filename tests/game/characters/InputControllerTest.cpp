/*
 * Drives InputController with a scripted finger and checks the calls that reach the listener of
 * the current game state. Two states return two recorders and a third returns none, so switching
 * the state in mid-gesture shows who is asked and when. The blocking question is replaced by a
 * plain rule on x that also notes the points it was asked about. Tests either step single frames
 * to look between phases or use PlayOut to run the script to its end.
 */
#include "game/characters/InputController.h"
#include "game/characters/IInputsListener.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameStateType.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouchSource.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Vec2;
using engine::Vec3;

namespace {

using Calls = std::vector<std::string>;

class Recorder : public IInputsListener {
public:
    void InputDown(Vec3 p) override { calls.push_back("Down " + Text(p)); }
    void InputMove(Vec3 p) override { calls.push_back("Move " + Text(p)); }
    void InputUp() override { calls.push_back("Up"); }
    void InputCancel() override { calls.push_back("Cancel"); }

    Calls calls;

private:
    // Cuts the coordinates to whole numbers, so {300, 200, 0} reads "300 200". A z other than zero
    // adds a suffix, which makes the comparison fail if a touch arrives with depth.
    static std::string Text(Vec3 p) {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) +
               (p.z == 0 ? "" : " off the screen");
    }
};

// A button covers the screen's left 100 pixels.
bool OnButton(Vec2 p) {
    return p.x < 100;
}

// The input controller of a core controller whose game states are the test's own; each frame of the
// world reads the scripted finger first.
class InputControllerTest : public ::testing::Test {
protected:
    InputControllerTest() {
        engine::Input::SetSource(touches);
        input->core = core;
        first.getInputsListenerFunc = [this]() -> IInputsListener* { return &firstListener; };
        second.getInputsListenerFunc = [this]() -> IInputsListener* { return &secondListener; };
        core->GameStateMachine.SetState(&first);
        // Notes the point before answering, so tests can check how often the question was put as
        // well as its outcome.
        input->isInputBlocked = [this](Vec2 p) {
            blockAsked.push_back(p);
            return OnButton(p);
        };
    }
    // Input is shared by the whole process; the scripted source must not outlast the test.
    ~InputControllerTest() override { engine::Input::Reset(); }

    // Every step of the script, then one frame more.
    void PlayOut() {
        while (!touches->Done())
            world.Frame();
        world.Frame();
    }

    test::TestWorld world;
    std::shared_ptr<engine::ScriptedTouchSource> touches = std::make_shared<engine::ScriptedTouchSource>();
    engine::Ref<CoreController> core = world.CreateWith<CoreController>("Core");
    engine::Ref<InputController> input = world.CreateWith<InputController>("Input");
    // deaf is given no listener function, so while it is the current state nobody hears the touch.
    GameStateType first, second, deaf;
    Recorder firstListener, secondListener;
    std::vector<Vec2> blockAsked;
};

// Hold is a frame in which the finger rests, yet it sends a move: the same "Move 350 220" comes
// twice, once for the motion and once for the hold.
TEST_F(InputControllerTest, TheFirstTouchBecomesDownMovesAndUp) {
    touches->Down({300, 200}).MoveTo({350, 220}).Hold().Up();
    world.Frame();
    EXPECT_EQ(firstListener.calls, Calls{"Down 300 200"}) << "the down frame sends only the down";
    PlayOut();
    EXPECT_EQ(firstListener.calls, (Calls{"Down 300 200", "Move 350 220", "Move 350 220", "Up"}));
    EXPECT_FALSE(input->downValid);
}

// The finger goes down at x 50, on the button, and slides to x 400, outside it. The refusal made
// at the down lasts through the moves and the up, and is gone for the next tap.
TEST_F(InputControllerTest, ATouchThatStartsOnAButtonIsIgnoredToTheEnd) {
    touches->Down({50, 200}).MoveTo({400, 500}).Hold(2).Up();
    PlayOut();
    EXPECT_TRUE(firstListener.calls.empty());
    ASSERT_EQ(blockAsked.size(), 1u) << "asked on the touch-down only";
    EXPECT_EQ(blockAsked[0], Vec2(50, 200));

    touches->Tap({400, 500});
    PlayOut();
    EXPECT_EQ(firstListener.calls, (Calls{"Down 400 500", "Up"}));
}

// The reverse case: down at x 400 is accepted, so passing over the button at x 50 still sends a
// move.
TEST_F(InputControllerTest, ATouchAcceptedOutsideTheUiKeepsSteeringOverAButton) {
    touches->Down({400, 500}).MoveTo({50, 200}).Up();
    PlayOut();
    EXPECT_EQ(firstListener.calls, (Calls{"Down 400 500", "Move 50 200", "Up"}));
}

TEST_F(InputControllerTest, ACancelledTouchSendsNoUp) {
    touches->Down({400, 500}).MoveTo({420, 500}).Cancel();
    PlayOut();
    EXPECT_EQ(firstListener.calls, (Calls{"Down 400 500", "Move 420 500"}));
    // downValid is cleared by the up, which a cancelled touch lacks, so it stays true until a
    // later touch ends normally.
    EXPECT_TRUE(input->downValid);

    touches->Down({300, 300}).Up();
    PlayOut();
    EXPECT_EQ(firstListener.calls.back(), "Up");
    EXPECT_FALSE(input->downValid);
}

TEST_F(InputControllerTest, TheListenerIsAskedAfreshAtEveryCall) {
    touches->Down({400, 500}).MoveTo({420, 500}).MoveTo({440, 500}).Up();
    world.Frame();
    world.Frame();
    // Two frames have played the down and the first move. The switch falls between frames, so the
    // second move and the up go to the new state's listener, which gets an up without having had a
    // down.
    core->GameStateMachine.SetState(&second);
    PlayOut();
    EXPECT_EQ(firstListener.calls, (Calls{"Down 400 500", "Move 420 500"}));
    EXPECT_EQ(secondListener.calls, (Calls{"Move 440 500", "Up"}));
}

TEST_F(InputControllerTest, ATouchDownWithNobodyListeningIsStillAcceptedForTheNextListener) {
    core->GameStateMachine.SetState(&deaf);
    touches->Down({400, 500}).MoveTo({420, 500}).Up();
    world.Frame();
    // Acceptance depends on the blocking answer and not on a listener being there. The down itself
    // is lost, and the state set next starts with the move.
    EXPECT_TRUE(input->downValid);
    core->GameStateMachine.SetState(&first);
    PlayOut();
    EXPECT_EQ(firstListener.calls, (Calls{"Move 420 500", "Up"}));
}

// Calls Input::Update directly instead of running a world frame, so one pass of the loop is one
// scripted step. A cancelled touch is neither down, held nor up but still has its position; once
// the script is over the position is zero.
TEST_F(InputControllerTest, ThePhasesOfTheFirstTouchAreReadFromTheFrame) {
    touches->Down({10, 20}).MoveTo({30, 40}).Hold().Up().Down({5, 5}).Cancel();
    const struct {
        const char* phase;
        bool down, hold, up;
        Vec2 position;
    } frames[] = {{"began", true, false, false, {10, 20}},      {"moved", false, true, false, {30, 40}},
                  {"stationary", false, true, false, {30, 40}}, {"ended", false, false, true, {30, 40}},
                  {"began again", true, false, false, {5, 5}},  {"cancelled", false, false, false, {5, 5}},
                  {"no touch", false, false, false, {0, 0}}};
    for (const auto& f : frames) {
        engine::Input::Update();
        EXPECT_EQ(InputController::TouchDown(), f.down) << f.phase;
        EXPECT_EQ(InputController::TouchHold(), f.hold) << f.phase;
        EXPECT_EQ(InputController::TouchUp(), f.up) << f.phase;
        EXPECT_EQ(InputController::GetTouchPos(), f.position) << f.phase;
    }
}

} // namespace
