#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// The seedable generator behind level generation: Knuth's subtractive generator, bit-compatible
// with .NET's seeded System.Random, so that a seed gives the same levels everywhere. Copies
// continue independently.
class SeededGenerator {
public:
    explicit SeededGenerator(int seed);

    // 0 … 2147483646.
    int Next();
    // [0, maxExclusive); 0 for 0. Throws std::invalid_argument when maxExclusive < 0.
    int Next(int maxExclusive);
    // [minInclusive, maxExclusive); min when they are equal (one sample is still used). Ranges wider
    // than 2^31 - 1 take two samples. Throws std::invalid_argument when min > max.
    int Next(int minInclusive, int maxExclusive);
    // [0, 1).
    double NextDouble();

    // The complete internal state, for FromState.
    std::vector<std::uint8_t> SaveState() const;
    // A generator that continues the saved sequence. Throws std::invalid_argument on bytes that
    // SaveState did not produce.
    static SeededGenerator FromState(const std::vector<std::uint8_t>& state);

private:
    static constexpr int kSize = 56; // slot 0 is never used

    SeededGenerator() = default;
    int InternalSample();
    double Sample() { return InternalSample() * (1.0 / 2147483647.0); }
    double SampleForLargeRange();

    std::array<int, kSize> seeds_{};
    int next_ = 0;
    int nextP_ = 21;
};

} // namespace engine
