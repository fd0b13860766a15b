#pragma once

#include <deque>

#include "platform/core/Vec2.h"
#include "platform/input/Key.h"
#include "platform/input/TouchSource.h"

namespace engine {

// One scripted finger for tests and the bot. Each touch step takes the next frame (a move may take
// several); key steps ride on the frame of the step after them. A finger left down with nothing queued
// stays still (Stationary) frame after frame. Steps that make no sense for the finger as queued so far
// (down twice, a move with no finger) throw std::logic_error when queued.
class ScriptedTouchSource : public TouchSource {
public:
    // The finger lands at p: Began.
    ScriptedTouchSource& Down(Vec2 p);
    // The finger slides to p over `frames` frames in even steps: Moved, or Stationary on a frame where
    // the position does not change.
    ScriptedTouchSource& MoveTo(Vec2 p, int frames = 1);
    // The finger stays still for `frames` frames: Stationary.
    ScriptedTouchSource& Hold(int frames = 1);
    // The finger lifts where it is: Ended, then no touch.
    ScriptedTouchSource& Up();
    // The system takes the touch away: Canceled, then no touch.
    ScriptedTouchSource& Cancel();
    // Down then Up: two frames.
    ScriptedTouchSource& Tap(Vec2 p) { return Down(p).Up(); }
    // Frames where nothing new happens, finger down or not.
    ScriptedTouchSource& Wait(int frames = 1);
    ScriptedTouchSource& PressKey(Key key);
    ScriptedTouchSource& ReleaseKey(Key key);

    // Nothing queued: the script has played out.
    bool Done() const { return steps_.empty(); }
    bool FingerDown() const { return down_; }

    void BeginFrame(InputFrame& frame) override;

private:
    enum class Kind { Down, Move, Hold, Up, Cancel, Wait, PressKey, ReleaseKey };
    struct Step {
        Kind kind;
        Vec2 target;
        int frames = 1;
        Key key = Key::Escape;
    };

    ScriptedTouchSource& Queue(Step step);
    void RequireFinger(bool down) const;
    // Plays one frame of the front step into the frame; false when the step has no frame of its own.
    bool PlayFront(InputFrame& frame);
    void Emit(InputFrame& frame, TouchPhase phase, Vec2 delta) const;

    std::deque<Step> steps_;
    bool queuedDown_ = false; // the finger after every queued step has played
    bool down_ = false;
    Vec2 position_;
    Vec2 moveStart_;
    int stepFrame_ = 0; // frames of the move at the front already played
};

} // namespace engine
