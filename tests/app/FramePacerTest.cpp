/*
 * Checks frame deadlines with made-up time points, so nothing sleeps: they keep to a fixed grid
 * until a lag exceeds the limit, then the grid starts again.
 */
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// About one sixtieth of a second.
constexpr microseconds kPeriod{16667};

TEST(FramePacer, DeadlinesFollowTheFirstOneWhateverEachFrameTook) {
    const Clock::time_point start{};
    FramePacer pacer(kPeriod, milliseconds(100), start);
    // Frames that finish at varying moments, some after their deadline: the schedule holds.
    const microseconds finished[] = {microseconds(5000),  microseconds(17000), microseconds(40000),
                                     microseconds(50001), microseconds(66000), microseconds(83400)};
    // The frame finished at 17000 is 333 past the first deadline, yet its next one is 33334, not
    // 33667.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(pacer.NextDeadline(start + finished[k]), start + kPeriod * (k + 1)) << k;
}

TEST(FramePacer, AfterAStallTheDeadlinesStartAgainFromItsEnd) {
    const Clock::time_point start{};
    FramePacer pacer(kPeriod, milliseconds(100), start);
    EXPECT_EQ(pacer.NextDeadline(start + milliseconds(2)), start + kPeriod);
    const Clock::time_point stalled = start + milliseconds(700);
    // The deadline due was at about 33 ms, so 700 ms is far beyond the limit of 100.
    EXPECT_EQ(pacer.NextDeadline(stalled), stalled) << "the next frame at once, no burst of frames";
    EXPECT_EQ(pacer.NextDeadline(stalled + milliseconds(3)), stalled + kPeriod);
    // A lag within the limit is caught up on.
    EXPECT_EQ(pacer.NextDeadline(stalled + milliseconds(90)), stalled + kPeriod * 2);
}

} // namespace
