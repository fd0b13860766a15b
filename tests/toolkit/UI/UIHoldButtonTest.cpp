/*
 * Plays scripted touches on a hold button in a simulated world that advances in fixed 0.25 s
 * frames, and notes how long the finger had been down when onHold was raised. The constructor
 * installs the scripted finger as the global input source and the destructor resets it, so one
 * test's touches do not reach the next. Press plays a whole touch and leaves its results in
 * heldAfter, which a test with several presses must clear in between.
 */
#include "toolkit/UI/UIHoldButton.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Toolkit::UI::UIHoldButton;

namespace {

constexpr float kFrame = 0.25f;
constexpr Vec2 kOnButton{540, 960}; // the centre of the screen

// A hold button of one second in the middle of the reference canvas, pressed by a scripted finger.
class Hold : public ::testing::Test {
protected:
    Hold() {
        Input::SetSource(finger);
        const Ref<UiCanvas> canvas = world.CreateWith<UiCanvas>("Canvas");
        SceneObject& o = world.Create("Unlock", &canvas->Node());
        o.AddComponent<UiRect>()->sizeDelta = {200, 200};
        o.AddComponent<UiImage>();
        button = o.AddComponent<UIHoldButton>();
        button->holdDuration = 1;
        button->onHold.AddListener([this] { heldAfter.push_back(Time::Now() - pressedAt); });
    }
    ~Hold() override { Input::Reset(); }

    // The finger lands on the button and lifts `frames` frames later.
    void Press(int frames) {
        // The landing frame counts as the first, so Press(6) lands in one frame and holds for five
        // more before the lift.
        finger->Down(kOnButton).Hold(frames - 1).Up();
        world.Frame(kFrame);
        // Read after the landing frame has run, so a hold is timed from the frame in which the
        // touch arrives.
        pressedAt = Time::Now();
        while (!finger->Done())
            world.Frame(kFrame);
        world.Frames(4, kFrame);
    }

    test::TestWorld world;
    std::shared_ptr<ScriptedTouchSource> finger = std::make_shared<ScriptedTouchSource>();
    Ref<UIHoldButton> button;
    float pressedAt = 0;
    std::vector<float> heldAfter; // seconds of press when onHold was raised
};

TEST_F(Hold, FiresOnceAtTheFirstFrameBeyondItsDurationAndNeverForAShorterPress) {
    // Four frames make exactly 1 s and raise nothing: the hold has to exceed its duration, which
    // first happens at 1.25 s.
    const struct {
        int frames;
        std::vector<float> heldAfter;
    } cases[] = {{3, {}}, {4, {}}, {6, {1.25f}}, {20, {1.25f}}};
    for (const auto& c : cases) {
        heldAfter.clear();
        Press(c.frames);
        EXPECT_EQ(heldAfter, c.heldAfter) << c.frames * kFrame << " s";
        EXPECT_EQ(button->holdTime, -1);
    }
}

TEST_F(Hold, NeverCompletesWhileGameTimeIsStopped) {
    Time::SetTimeScale(0);
    Press(20);
    EXPECT_THAT(heldAfter, IsEmpty());
}

TEST_F(Hold, ATouchElsewhereDoesNotPressIt) {
    finger->Down({20, 20}).Hold(10).Up();
    while (!finger->Done())
        world.Frame(kFrame);
    EXPECT_THAT(heldAfter, IsEmpty());
    EXPECT_EQ(button->holdTime, -1);
}

} // namespace
