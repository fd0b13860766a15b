#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

Clock& Clock::Instance() {
    static Clock clock;
    return clock;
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
    const Clock& c = Clock::Instance();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::Delta() {
    const Clock& c = Clock::Instance();
    return c.inFixedStep ? kFixedDelta : c.delta;
}
float Time::UnscaledNow() {
    return static_cast<float>(Clock::Instance().unscaledTime);
}
float Time::UnscaledDelta() {
    return Clock::Instance().unscaledDelta;
}
float Time::FixedNow() {
    return static_cast<float>(Clock::Instance().fixedTime);
}
float Time::TimeScale() {
    return Clock::Instance().timeScale;
}
void Time::SetTimeScale(float scale) {
    Clock::Instance().timeScale = std::max(scale, 0.0f);
}
std::int64_t Time::FrameCount() {
    return Clock::Instance().frameCount;
}

} // namespace engine
