#pragma once

#include <vector>

namespace engine {

// A key of an AnimationCurve; tangents are slopes in value per time unit. An infinite tangent
// makes the segment on that side stepped.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

// A curve through keys sorted by time: cubic Hermite between keys, held at the first and last
// key's value outside them.
class AnimationCurve {
public:
    // Sorted by time. Code that writes the keys directly must keep them sorted.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    // Sorts the keys by time; keys at equal times keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    // 0 without keys, the key's value with one.
    float Evaluate(float t) const;

    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends (smoothstep shape); a single key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value v between t0 and t1 (and, being clamped, everywhere).
    static AnimationCurve Constant(float t0, float t1, float v);
};

} // namespace engine
