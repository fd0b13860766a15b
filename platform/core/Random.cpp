#include "platform/core/Random.h"

#include "platform/core/Mathf.h"
#include "platform/core/RunSeed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

struct Xorshift128 {
    std::uint32_t x = 0, y = 0, z = 0, w = 0;

    // Spreads one 32-bit seed over the four words; the +1 keeps the state from being all zero.
    void Seed(std::uint32_t seed) {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    std::uint32_t Next() {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

Xorshift128& Generator() {
    static Xorshift128 generator = [] {
        Xorshift128 g;
        g.Seed(static_cast<std::uint32_t>(RunSeed::Get()));
        return g;
    }();
    return generator;
}

// An offset in [0, span) for span in 1 … 2^32 - 1, by scaling rather than by modulo.
std::int64_t Below(std::int64_t span) {
    return static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(Generator().Next()) * static_cast<std::uint64_t>(span)) >> 32);
}

} // namespace

void Random::InitState(int seed) {
    Generator().Seed(static_cast<std::uint32_t>(seed));
}

float Random::Value() {
    // 23 bits divided by their maximum: exact steps, and both 0 and 1 can come out.
    constexpr std::uint32_t kMask = (1u << 23) - 1u;
    return static_cast<float>(Generator().Next() & kMask) / static_cast<float>(kMask);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    const float t = Value();
    // Blending keeps both ends exact and cannot overflow on wide ranges; the clamp absorbs rounding.
    const float v = (1.0f - t) * minInclusive + t * maxInclusive;
    return std::clamp(v, minInclusive, maxInclusive);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    // The span is computed in 64 bits: INT_MIN .. INT_MAX does not fit an int.
    if (minInclusive < maxExclusive)
        return static_cast<int>(minInclusive + Below(static_cast<std::int64_t>(maxExclusive) - minInclusive));
    return static_cast<int>(minInclusive - Below(static_cast<std::int64_t>(minInclusive) - maxExclusive));
}

Vec2 Random::InsideUnitCircle() {
    const float radius = std::sqrt(Value());
    const float angle = 2.0f * Mathf::PI * Value();
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace engine
