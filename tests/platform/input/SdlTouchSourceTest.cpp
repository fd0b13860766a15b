/*
 * Feeds pointer, key and text events to an SdlTouchSource by hand, without a window, and checks
 * the frames it hands out. Events may come in any number between two frames, while BeginFrame
 * gives at most one touch with one phase, so the tests fix how events are merged, put off or
 * dropped. A finger's position and delta are measured against the frame reported before, which
 * makes the order of event calls and NextFrame calls matter in each test.
 */
#include "platform/input/SdlTouchSource.h"

#include "platform/input/InputFrame.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// The touch of the next frame, or none.
struct Seen {
    bool touched = false;
    Touch touch;
};

// Each call reads one frame into a new InputFrame, so nothing is left over from the last one.
// Callers that need keys or text pass keep to get the whole frame. The count check is an EXPECT
// because googletest's fatal assertions can't be used in a function that returns a value.
Seen NextFrame(SdlTouchSource& source, InputFrame* keep = nullptr) {
    InputFrame frame;
    source.BeginFrame(frame);
    if (keep) *keep = frame;
    if (frame.TouchCount() == 0) return {};
    EXPECT_EQ(frame.TouchCount(), 1u) << "one finger at most";
    return {true, frame.TouchAt(0)};
}

void ExpectTouch(const Seen& seen, TouchPhase phase, Vec2 position, Vec2 delta, const char* what) {
    ASSERT_TRUE(seen.touched) << what;
    EXPECT_EQ(seen.touch.phase, phase) << what;
    EXPECT_EQ(seen.touch.position, position) << what;
    EXPECT_EQ(seen.touch.deltaPosition, delta) << what;
    EXPECT_EQ(seen.touch.fingerId, 0) << what;
}

} // namespace

TEST(SdlTouchSource, ReportsTheFingerOncePerFrameThroughItsPhases) {
    SdlTouchSource source;
    EXPECT_FALSE(NextFrame(source).touched);
    source.PointerDown(SdlTouchSource::kMouse, {100, 200});
    ExpectTouch(NextFrame(source), TouchPhase::Began, {100, 200}, {}, "lands");
    ExpectTouch(NextFrame(source), TouchPhase::Stationary, {100, 200}, {}, "holds still");
    // Both moves fall into one frame, so the delta runs from the last reported position: (120,
    // 210) - (100, 200) = (20, 10). The lift then adds its own step of 125 - 120 = 5.
    source.PointerMove(SdlTouchSource::kMouse, {110, 205});
    source.PointerMove(SdlTouchSource::kMouse, {120, 210});
    ExpectTouch(NextFrame(source), TouchPhase::Moved, {120, 210}, {20, 10}, "two moves in one frame add up");
    source.PointerUp(SdlTouchSource::kMouse, {125, 210});
    ExpectTouch(NextFrame(source), TouchPhase::Ended, {125, 210}, {5, 0}, "lifts");
    EXPECT_FALSE(NextFrame(source).touched) << "gone the frame after";
}

TEST(SdlTouchSource, ShowsATapBetweenTwoFramesAsBeganThenEnded) {
    SdlTouchSource source;
    // All three events come before the first frame, yet the game must see both phases. The first
    // frame shows the landing point with no delta, and the lift waits for the second, whose delta
    // is 14 - 10 = 4. The move to 12 is never seen by itself.
    source.PointerDown(7, {10, 10});
    source.PointerMove(7, {12, 10});
    source.PointerUp(7, {14, 10});
    ExpectTouch(NextFrame(source), TouchPhase::Began, {10, 10}, {}, "lands where it landed");
    ExpectTouch(NextFrame(source), TouchPhase::Ended, {14, 10}, {4, 0}, "lifts where it lifted");
    EXPECT_FALSE(NextFrame(source).touched);
}

TEST(SdlTouchSource, FollowsOnlyTheFirstPointer) {
    SdlTouchSource source;
    source.PointerDown(1, {10, 10});
    source.PointerDown(SdlTouchSource::kMouse, {50, 50});
    // Lets the first finger be reported as Began, so the next frame can show that it is
    // Stationary.
    NextFrame(source);
    source.PointerMove(SdlTouchSource::kMouse, {60, 60});
    source.PointerUp(SdlTouchSource::kMouse, {60, 60});
    ExpectTouch(NextFrame(source), TouchPhase::Stationary, {10, 10}, {}, "the second pointer is ignored");
    source.PointerUp(1, {10, 10});
    // Pointer 1's end is still waiting to be reported, so this press is dropped, not kept for
    // later. Pointer 2 has to go down again after the Ended frame to be followed.
    source.PointerDown(2, {30, 30}); // lands before the game has seen the first one lift
    ExpectTouch(NextFrame(source), TouchPhase::Ended, {10, 10}, {}, "the first finger ends");
    EXPECT_FALSE(NextFrame(source).touched);
    source.PointerDown(2, {30, 30});
    ExpectTouch(NextFrame(source), TouchPhase::Began, {30, 30}, {}, "a new finger begins");
}

TEST(SdlTouchSource, CancelsAHeldFingerAndForgetsOneTheGameNeverSaw) {
    SdlTouchSource source;
    source.PointerDown(SdlTouchSource::kMouse, {10, 10});
    NextFrame(source);
    source.CancelTouch();
    // The touch must still end as Canceled; if this release counted, the game would see Ended and
    // could take it for a tap.
    source.PointerUp(SdlTouchSource::kMouse, {10, 10}); // the release that follows the lost focus
    ExpectTouch(NextFrame(source), TouchPhase::Canceled, {10, 10}, {}, "taken away");
    EXPECT_FALSE(NextFrame(source).touched);

    source.PointerDown(SdlTouchSource::kMouse, {10, 10});
    source.CancelTouch();
    EXPECT_FALSE(NextFrame(source).touched) << "a finger that never began does not end";
}

TEST(SdlTouchSource, HandsOverTheFramesKeysAndText) {
    SdlTouchSource source;
    source.KeyDown(Key::Escape);
    source.KeyUp(Key::Escape);
    source.KeyDown(Key::R);
    // The last two bytes are one accented letter in UTF-8, so this also checks that text is passed
    // on by its bytes.
    source.TypeText("h\xC3\xA9");
    InputFrame frame;
    NextFrame(source, &frame);
    EXPECT_TRUE(frame.Pressed(Key::Escape));
    EXPECT_TRUE(frame.Released(Key::Escape));
    EXPECT_TRUE(frame.Pressed(Key::R));
    EXPECT_FALSE(frame.Released(Key::R));
    EXPECT_EQ(frame.Text(), "h\xC3\xA9");
    // Keys and text belong to a single frame, so the next one starts without them.
    NextFrame(source, &frame);
    EXPECT_FALSE(frame.Pressed(Key::Escape));
    EXPECT_EQ(frame.Text(), "");
}
