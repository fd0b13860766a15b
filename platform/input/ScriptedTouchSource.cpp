/*
 * Queues a script for one finger and the keys, then plays it frame by frame. The finger is tracked
 * twice: queuedDown_ is its state at the end of the queue, against which new calls are checked,
 * while down_ and position_ are its state as played so far. The queueing calls return the source,
 * so they can be chained.
 */
#include "platform/input/ScriptedTouchSource.h"

#include <stdexcept>

namespace engine {

ScriptedTouchSource& ScriptedTouchSource::Down(Vec2 p) {
    RequireFinger(false);
    queuedDown_ = true;
    return Queue({Kind::Down, p});
}

ScriptedTouchSource& ScriptedTouchSource::MoveTo(Vec2 p, int frames) {
    RequireFinger(true);
    // A move takes at least one frame, so zero or fewer frames jump to the target in one.
    return Queue({Kind::Move, p, frames < 1 ? 1 : frames});
}

ScriptedTouchSource& ScriptedTouchSource::Hold(int frames) {
    RequireFinger(true);
    return Queue({Kind::Hold, {}, frames});
}

ScriptedTouchSource& ScriptedTouchSource::Up() {
    RequireFinger(true);
    queuedDown_ = false;
    return Queue({Kind::Up, {}});
}

ScriptedTouchSource& ScriptedTouchSource::Cancel() {
    RequireFinger(true);
    queuedDown_ = false;
    return Queue({Kind::Cancel, {}});
}

ScriptedTouchSource& ScriptedTouchSource::Wait(int frames) {
    return Queue({Kind::Wait, {}, frames});
}

ScriptedTouchSource& ScriptedTouchSource::PressKey(Key key) {
    return Queue({Kind::PressKey, {}, 0, key});
}

ScriptedTouchSource& ScriptedTouchSource::ReleaseKey(Key key) {
    return Queue({Kind::ReleaseKey, {}, 0, key});
}

// A stay of no frames is no step at all.
ScriptedTouchSource& ScriptedTouchSource::Queue(Step step) {
    const bool stay = step.kind == Kind::Hold || step.kind == Kind::Wait;
    if (!stay || step.frames > 0) steps_.push_back(step);
    return *this;
}

void ScriptedTouchSource::RequireFinger(bool down) const {
    if (queuedDown_ != down)
        throw std::logic_error(down ? "ScriptedTouchSource: the finger is not down."
                                    : "ScriptedTouchSource: the finger is already down.");
}

// Key steps at the front join this frame; then one frame of the next touch step plays.
void ScriptedTouchSource::BeginFrame(InputFrame& frame) {
    bool played = false;
    while (!steps_.empty() && !played)
        played = PlayFront(frame);
    // A finger still down when the script runs out is reported as resting in each frame, until an
    // Up or Cancel is queued and played.
    if (!played && down_) Emit(frame, TouchPhase::Stationary, {});
}

// Returns whether the step used up the frame. Key steps return false, so BeginFrame goes on to the
// next step within the same frame.
bool ScriptedTouchSource::PlayFront(InputFrame& frame) {
    Step& s = steps_.front();
    bool finished = true;
    switch (s.kind) {
    case Kind::PressKey:
        frame.PressKey(s.key);
        steps_.pop_front();
        return false;
    case Kind::ReleaseKey:
        frame.ReleaseKey(s.key);
        steps_.pop_front();
        return false;
    case Kind::Down:
        down_ = true;
        position_ = s.target;
        Emit(frame, TouchPhase::Began, {});
        break;
    case Kind::Move: {
        if (stepFrame_ == 0) moveStart_ = position_;
        // A move from x 0 to 30 in 3 frames reports 10, 20 and 30. The last frame takes the target
        // itself, so no rounding is left over for the next step.
        finished = ++stepFrame_ >= s.frames;
        const Vec2 p =
            finished ? s.target
                     : Vec2::LerpUnclamped(moveStart_, s.target,
                                           static_cast<float>(stepFrame_) / static_cast<float>(s.frames));
        const Vec2 delta = p - position_;
        position_ = p;
        Emit(frame, delta.Equals({}) ? TouchPhase::Stationary : TouchPhase::Moved, delta);
        if (finished) stepFrame_ = 0;
        break;
    }
    case Kind::Hold:
    case Kind::Wait:
        if (down_) Emit(frame, TouchPhase::Stationary, {});
        // Counts down in the queued step itself. Queue lets no stay below one frame in, so zero is
        // always reached.
        finished = --s.frames == 0;
        break;
    case Kind::Up:
    case Kind::Cancel:
        // The finger's last frame reports the position it was left at.
        Emit(frame, s.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled, {});
        down_ = false;
        break;
    }
    if (finished) steps_.pop_front();
    return true;
}

void ScriptedTouchSource::Emit(InputFrame& frame, TouchPhase phase, Vec2 delta) const {
    frame.AddTouch({0, position_, delta, phase});
}

} // namespace engine
