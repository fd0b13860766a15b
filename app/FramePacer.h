#pragma once

#include <chrono>

// Paces the window loop on absolute deadlines: each frame's deadline is the previous one plus the
// period, so the small delays of waking up and drawing never add up and the loop keeps its rate on
// average. After a stall longer than maxLag (a dragged window, a slow frame) the deadlines start
// again from that moment instead of racing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(Clock::duration period, Clock::duration maxLag, Clock::time_point start)
        : period_(period), maxLag_(maxLag), deadline_(start) {}

    // After a frame that finished at `now`: the moment the next frame starts.
    Clock::time_point NextDeadline(Clock::time_point now) {
        deadline_ += period_;
        if (now - deadline_ > maxLag_) deadline_ = now;
        return deadline_;
    }

private:
    Clock::duration period_;
    Clock::duration maxLag_;
    Clock::time_point deadline_;
};
