#include "platform/core/Mathf.h"

#include <algorithm>

namespace engine {

// A rational approximation of exp(-x), good enough for a frame step and cheaper.
float Mathf::SmoothDampDecay(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = SmoothDampDecay(omega * deltaTime);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float out = target + (change + temp) * k;

    if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
        out = originalTarget;
        // Always 0 for a positive deltaTime; written directly so a paused frame (deltaTime 0)
        // leaves a usable velocity instead of 0/0.
        velocity = 0.0f;
    }
    return out;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
