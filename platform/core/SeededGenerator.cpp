/*
 * Expands a seed into a table of 55 numbers, then makes each sample by subtracting two entries and
 * writing the result back over the first. Two positions walk the table at a fixed distance, and
 * the public calls scale the samples to their ranges. The table and positions are the whole state,
 * so saving and restoring them continues the sequence exactly.
 */
#include "platform/core/SeededGenerator.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kBig = std::numeric_limits<int>::max();
constexpr int kSeed = 161803398;
constexpr std::uint8_t kStateFormat = 1;
constexpr int kLag = 21; // distance between the two read positions
constexpr std::size_t kStateBytes = 3 + 55 * 4;

// The generator's arithmetic wraps around on 32 bits.
int WrappingSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Either position steps 55 → 1, and the first read position starts at 0 (standing for 55).
bool ValidPositions(int next, int nextP) {
    // The added 55 handles a second position that has already wrapped: for 40 and 6, -34 % 55 is
    // -34, and -34 + 55 gives 21.
    return next >= 0 && next <= 55 && nextP >= 1 && nextP <= 55 && ((nextP - next) % 55 + 55) % 55 == kLag;
}

void PutInt(std::vector<std::uint8_t>& out, int v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(u >> shift));
}

int GetInt(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t u = 0;
    // Bytes are stored lowest first, so reading starts from the highest.
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | in[at + static_cast<std::size_t>(i)];
    return static_cast<int>(u);
}

} // namespace

SeededGenerator::SeededGenerator(int seed) {
    // The absolute value of the smallest int doesn't fit an int, so the largest stands in. A seed
    // and its negative give the same sequence.
    const int subtraction = seed == std::numeric_limits<int>::min() ? kBig : std::abs(seed);
    int mj = kSeed - subtraction;
    seeds_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8, 29 and so on reach each slot from 1
        // to 54 exactly once.
        const int ii = (21 * i) % 55;
        seeds_[ii] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0) mk += kBig;
        mj = seeds_[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            // The order matters: from slot 25 on, the subtracted entry was already updated in this
            // pass.
            seeds_[i] = WrappingSub(seeds_[i], seeds_[1 + (i + 30) % 55]);
            if (seeds_[i] < 0) seeds_[i] += kBig;
        }
    }
}

int SeededGenerator::InternalSample() {
    if (++next_ >= kSize) next_ = 1;
    if (++nextP_ >= kSize) nextP_ = 1;
    int r = WrappingSub(seeds_[next_], seeds_[nextP_]);
    // Keeps the result at most 2147483646, so that Sample stays below 1.
    if (r == kBig) --r;
    if (r < 0) r += kBig;
    seeds_[next_] = r;
    return r;
}

double SeededGenerator::SampleForLargeRange() {
    int r = InternalSample();
    // A second sample picks the sign, doubling the resolution.
    if (InternalSample() % 2 == 0) r = -r;
    // Shifts -2147483646..2147483646 to 0..4294967292, and the divisor, one larger, keeps the
    // quotient below 1.
    return (r + 2147483646.0) / 4294967293.0;
}

int SeededGenerator::Next() {
    return InternalSample();
}

int SeededGenerator::Next(int maxExclusive) {
    if (maxExclusive < 0) throw std::invalid_argument("SeededGenerator::Next: maxExclusive is negative");
    return static_cast<int>(Sample() * maxExclusive);
}

int SeededGenerator::Next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive)
        throw std::invalid_argument("SeededGenerator::Next: minInclusive is greater than maxExclusive");
    // Widened first, since the difference of two ints can overflow an int. For -5 and 5 the range
    // is 10, and a sample of 0.37 gives 3 - 5 = -2.
    const long long range = static_cast<long long>(maxExclusive) - minInclusive;
    if (range <= kBig) return static_cast<int>(Sample() * static_cast<double>(range)) + minInclusive;
    return static_cast<int>(static_cast<long long>(SampleForLargeRange() * static_cast<double>(range)) +
                            minInclusive);
}

double SeededGenerator::NextDouble() {
    return Sample();
}

std::vector<std::uint8_t> SeededGenerator::SaveState() const {
    std::vector<std::uint8_t> out;
    out.reserve(kStateBytes);
    out.push_back(kStateFormat);
    out.push_back(static_cast<std::uint8_t>(next_));
    out.push_back(static_cast<std::uint8_t>(nextP_));
    for (int i = 1; i < kSize; ++i)
        PutInt(out, seeds_[i]);
    return out;
}

SeededGenerator SeededGenerator::FromState(const std::vector<std::uint8_t>& state) {
    // The size is tested first, so the indexed reads stay within the vector.
    if (state.size() != kStateBytes || state[0] != kStateFormat || !ValidPositions(state[1], state[2]))
        throw std::invalid_argument("SeededGenerator::FromState: not a saved generator state");
    SeededGenerator g;
    g.next_ = state[1];
    g.nextP_ = state[2];
    for (int i = 1; i < kSize; ++i)
        g.seeds_[i] = GetInt(state, 3 + static_cast<std::size_t>(i - 1) * 4);
    return g;
}

} // namespace engine
