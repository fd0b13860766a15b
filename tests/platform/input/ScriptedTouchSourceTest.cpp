/*
 * Queues finger and key steps on a ScriptedTouchSource and checks the InputFrame it fills on each
 * BeginFrame call. Most tests go through ExpectFrames, which plays one frame per expected entry,
 * so the list also fixes how many frames a step takes. The script keeps its place between calls,
 * and what Done and FingerDown return afterwards depends on how many frames were played. Steps are
 * checked as they are queued, so an impossible one throws before any frame is played.
 */
#include "platform/input/ScriptedTouchSource.h"

#include "platform/input/InputFrame.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

struct Expected {
    std::optional<TouchPhase> phase; // none: no touch that frame
    Vec2 position;
    Vec2 delta;
};

// Plays the script frame by frame against the expected first touch of each frame.
void ExpectFrames(ScriptedTouchSource& script, const std::vector<Expected>& frames) {
    // One frame object is reused, so it is cleared before each BeginFrame; otherwise the touch of
    // the frame before could still be in it.
    InputFrame frame;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frame.Clear();
        script.BeginFrame(frame);
        const Expected& e = frames[i];
        if (!e.phase) {
            EXPECT_EQ(frame.TouchCount(), 0u) << "frame " << i;
            continue;
        }
        // Fatal, because the next line takes touch 0 by reference and must not do so in an empty
        // frame.
        ASSERT_EQ(frame.TouchCount(), 1u) << "frame " << i;
        const Touch& t = frame.TouchAt(0);
        EXPECT_EQ(t.phase, *e.phase) << "frame " << i;
        EXPECT_EQ(t.position, e.position) << "frame " << i;
        EXPECT_EQ(t.deltaPosition, e.delta) << "frame " << i;
        EXPECT_EQ(t.fingerId, 0) << "frame " << i;
    }
}

} // namespace

TEST(ScriptedTouchSource, GivesEachFrameOfADownMoveHoldUpItsPhase) {
    ScriptedTouchSource script;
    // The second MoveTo goes to where the finger already is, so it takes a frame but reports
    // Stationary instead of Moved. With the two hold frames that makes three still frames in a
    // row. The first move has the delta 150 - 100 = 50 and 180 - 200 = -20.
    script.Down({100, 200}).MoveTo({150, 180}).MoveTo({150, 180}).Hold(2).Up();
    ExpectFrames(script, {{TouchPhase::Began, {100, 200}, {}},
                          {TouchPhase::Moved, {150, 180}, {50, -20}},
                          {TouchPhase::Stationary, {150, 180}, {}},
                          {TouchPhase::Stationary, {150, 180}, {}},
                          {TouchPhase::Stationary, {150, 180}, {}},
                          {TouchPhase::Ended, {150, 180}, {}},
                          {std::nullopt, {}, {}}});
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(script.FingerDown());
}

TEST(ScriptedTouchSource, EndsACancelledTouchWithoutARelease) {
    ScriptedTouchSource script;
    // A cancel takes one frame, reports the last position and frees the finger, so a new Down is
    // accepted later. The wait between them shows as a frame with no touch.
    script.Down({10, 10}).Cancel().Wait().Down({20, 20});
    ExpectFrames(script, {{TouchPhase::Began, {10, 10}, {}},
                          {TouchPhase::Canceled, {10, 10}, {}},
                          {std::nullopt, {}, {}},
                          {TouchPhase::Began, {20, 20}, {}}});
}

TEST(ScriptedTouchSource, SlidesInEvenStepsAndKeepsAFingerLeftDownStill) {
    ScriptedTouchSource script;
    // Four steps over (200, 100) move the finger by (50, 25) a frame. Two more frames are played
    // than the script has steps, and there the finger stays down where it stopped.
    script.Down({0, 0}).MoveTo({200, 100}, 4);
    ExpectFrames(script, {{TouchPhase::Began, {0, 0}, {}},
                          {TouchPhase::Moved, {50, 25}, {50, 25}},
                          {TouchPhase::Moved, {100, 50}, {50, 25}},
                          {TouchPhase::Moved, {150, 75}, {50, 25}},
                          {TouchPhase::Moved, {200, 100}, {50, 25}},
                          {TouchPhase::Stationary, {200, 100}, {}},
                          {TouchPhase::Stationary, {200, 100}, {}}});
    EXPECT_TRUE(script.FingerDown());
}

TEST(ScriptedTouchSource, ReportsAKeyOnTheFrameOfTheStepAfterIt) {
    ScriptedTouchSource script;
    // The two waits are frames 0 and 1. Neither key step takes a frame, so both are reported in
    // frame 2 together with the last wait, and frame 3 no longer shows them.
    script.Wait(2).ReleaseKey(Key::Escape).PressKey(Key::R).Wait();
    InputFrame frame;
    std::vector<bool> released, pressed;
    for (int i = 0; i < 4; ++i) {
        frame.Clear();
        script.BeginFrame(frame);
        released.push_back(frame.Released(Key::Escape));
        pressed.push_back(frame.Pressed(Key::R));
    }
    EXPECT_EQ(released, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(pressed, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(frame.Released(Key::R));
}

// No frame is played here, so the exceptions come from queueing alone. A refused step leaves the
// finger's state as it was: after the second Down throws, Cancel still finds a finger to take
// away, and the next Cancel finds none.
TEST(ScriptedTouchSource, RefusesStepsTheFingerCannotTake) {
    ScriptedTouchSource script;
    EXPECT_THROW(script.MoveTo({1, 1}), std::logic_error);
    EXPECT_THROW(script.Up(), std::logic_error);
    EXPECT_THROW(script.Hold(), std::logic_error);
    script.Down({0, 0});
    EXPECT_THROW(script.Down({0, 0}), std::logic_error);
    script.Cancel();
    EXPECT_THROW(script.Cancel(), std::logic_error);
}
