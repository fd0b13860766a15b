#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

Clock*& CurrentClock() {
    static Clock* current = nullptr;
    return current;
}

// What the clocks read with no scene: all zero, at a time scale of 1.
const Clock& Read() {
    static const Clock none;
    const Clock* current = CurrentClock();
    return current ? *current : none;
}

} // namespace

Clock* Clock::Current() {
    return CurrentClock();
}

void Clock::SetCurrent(Clock* clock) {
    CurrentClock() = clock;
}

void Clock::BeginFrame(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    unscaledDelta = realDelta;
    unscaledTime += realDelta;
    // The cap applies to the real interval before scaling; the unscaled delta stays uncapped.
    delta = std::min(realDelta, Time::kMaximumDelta) * timeScale;
    time += delta;
    ++frameCount;
}

bool Clock::FixedStepDue() const {
    // The tolerance keeps steps from slipping a frame on float rounding of 1/60 s frames.
    return fixedTime + Time::kFixedDelta <= time + 1e-6;
}

float Time::Now() {
    const Clock& c = Read();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::Delta() {
    const Clock& c = Read();
    return c.inFixedStep ? kFixedDelta : c.delta;
}
float Time::UnscaledNow() {
    return static_cast<float>(Read().unscaledTime);
}
float Time::UnscaledDelta() {
    return Read().unscaledDelta;
}
float Time::FixedNow() {
    return static_cast<float>(Read().fixedTime);
}
float Time::TimeScale() {
    return Read().timeScale;
}
void Time::SetTimeScale(float scale) {
    if (Clock* c = Clock::Current()) c->timeScale = std::max(scale, 0.0f);
}
std::int64_t Time::FrameCount() {
    return Read().frameCount;
}

} // namespace engine
