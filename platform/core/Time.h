#pragma once

#include <cstdint>

namespace engine {

// The engine clocks of the current scene. The scaled game clock (Now, Delta) drives game logic; the
// unscaled clock ignores the time scale. Both are sampled once per frame and constant within it;
// inside a fixed step, Now and Delta report the fixed-step clock. With no scene every clock reads 0
// and the time scale 1.
struct Time {
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaximumDelta = 1.0f / 3.0f;

    static float Now();           // scaled seconds since start
    static float Delta();         // scaled seconds of this frame (the fixed step inside one)
    static float UnscaledNow();   // real seconds since start
    static float UnscaledDelta(); // real seconds of this frame
    static float FixedNow();      // scaled time of the latest fixed step
    static float FixedDelta() { return kFixedDelta; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();
};

// The writable side of the clocks: each scene owns one, written by its frame loop only.
struct Clock {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    // The current scene's clock, or null with no scene; the scene sets it as it becomes current.
    static Clock* Current();
    static void SetCurrent(Clock* clock);
    // Starts a frame that lasted realDelta seconds: caps it, scales it, advances the clocks.
    void BeginFrame(float realDelta);
    // Whether another fixed step fits in the time reached by this frame.
    bool FixedStepDue() const;
};

} // namespace engine
