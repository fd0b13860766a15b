/*
 * Sends scripted swipes through a real InputController and records which steering calls come out,
 * with a BlockingScreen in the world to decide what lies under the finger. The fixture points the
 * engine's shared input at the script, gives the controller its core, and sets a game state whose
 * listener is the recorder. Swipe then plays one gesture frame by frame and hands back the
 * recorded names, so an empty result means that the touch was refused.
 */
#include "game/characters/IInputsListener.h"
#include "game/characters/InputController.h"
#include "game/flow/CoreController.h"
#include "game/flow/GameStateType.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouchSource.h"
#include "tests/support/TestWorld.h"
#include "tests/toolkit/UI/BlockingScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Steering : public IInputsListener {
public:
    void InputDown(Vec3) override { calls.push_back("Down"); }
    void InputMove(Vec3) override { calls.push_back("Move"); }
    void InputUp() override { calls.push_back("Up"); }
    void InputCancel() override { calls.push_back("Cancel"); }

    std::vector<std::string> calls;
};

// The runner's touch control with the real UI answering whether a touch starts on blocking UI.
class InputBlocking : public ::testing::Test {
protected:
    InputBlocking() {
        engine::Input::SetSource(finger);
        input->core = core;
        playing.getInputsListenerFunc = [this]() -> IInputsListener* { return &steering; };
        core->GameStateMachine.SetState(&playing);
    }
    // The input source is static, so it is put back here; otherwise the next test would still read
    // this finger.
    ~InputBlocking() override { engine::Input::Reset(); }

    // Clears the record first, so two swipes in one test don't mix. The finger moves 50 to the
    // right between down and up, which gives an accepted touch one move to report.
    std::vector<std::string> Swipe(Vec2 from) {
        steering.calls.clear();
        finger->Down(from).MoveTo({from.x + 50, from.y}).Up();
        while (!finger->Done())
            world.Frame();
        world.Frame();
        return steering.calls;
    }

    test::TestWorld world;
    test::BlockingScreen screen{world};
    std::shared_ptr<engine::ScriptedTouchSource> finger = std::make_shared<engine::ScriptedTouchSource>();
    engine::Ref<CoreController> core = world.CreateWith<CoreController>("Core");
    engine::Ref<InputController> input = world.CreateWith<InputController>("Input");
    GameStateType playing;
    Steering steering;
};

TEST_F(InputBlocking, ATouchThatStartsOnABlockerOrAButtonNeverSteersTheRunner) {
    EXPECT_THAT(Swipe({540, 1360}), IsEmpty()) << "blocker";
    EXPECT_THAT(Swipe({540, 960}), IsEmpty()) << "button";
}

TEST_F(InputBlocking, ATouchThatStartsOnAPlainImageSteersTheRunner) {
    EXPECT_THAT(Swipe({100, 100}), ElementsAre("Down", "Move", "Up"));
}

} // namespace
