/*
 * Pins the output of SeededGenerator to fixed sequences and checks its ranges, its bounds and its
 * saved state. A draw advances the generator, so the number and order of calls decide what comes
 * next. Several tests build on this: a twin copied from the same state draws a known number of
 * samples, and an equal next value then shows that the calls under test used just as many. The
 * state tests send a generator through bytes and compare the sequences that follow.
 */
#include "platform/core/SeededGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// T has to be written out, as in Draw<int>, because a lambda is not a std::function and T cannot
// be deduced from it.
template <class T>
std::vector<T> Draw(int count, const std::function<T()>& draw) {
    std::vector<T> out;
    for (int i = 0; i < count; ++i)
        out.push_back(draw());
    return out;
}

TEST(SeededGenerator, MatchesTheKnownIntegerSequences) {
    struct Case {
        std::string calls;
        int seed;
        std::function<int(SeededGenerator&)> draw;
        std::vector<int> expected;
    };
    // The bounded rows follow from the raw samples. Seed 42 starts with 1434747710, which is 0.668
    // of INT_MAX, and 0.668 * 10 is cut to 6. Seed 0 starts at 0.726, and 1 + 0.726 * 6 is cut to
    // 5.
    const std::vector<Case> cases = {
        {"Next()", 0, [](SeededGenerator& g) { return g.Next(); }, {1559595546, 1755192844, 1649316166}},
        {"Next()", 1, [](SeededGenerator& g) { return g.Next(); }, {534011718, 237820880, 1002897798}},
        {"Next()", 42, [](SeededGenerator& g) { return g.Next(); }, {1434747710, 302596119, 269548474}},
        {"Next(0, 10)", 42, [](SeededGenerator& g) { return g.Next(0, 10); }, {6, 1, 1, 5, 1}},
        {"Next(1, 7)", 0, [](SeededGenerator& g) { return g.Next(1, 7); }, {5, 5, 5, 4, 2}},
    };
    for (const Case& c : cases) {
        SeededGenerator g(c.seed);
        const auto got = Draw<int>(static_cast<int>(c.expected.size()), [&] { return c.draw(g); });
        EXPECT_EQ(got, c.expected) << c.calls << " with seed " << c.seed;
    }
}

TEST(SeededGenerator, MatchesTheKnownDoubleSequence) {
    SeededGenerator g(42);
    // These are the integers of seed 42 divided by INT_MAX: 1434747710 / 2147483647 = 0.668106...
    const std::vector<double> expected = {0.668106465911542, 0.140907298373481, 0.125518289453126};
    for (const double e : expected)
        EXPECT_NEAR(g.NextDouble(), e, 1e-15);
}

TEST(SeededGenerator, SeedsOfOppositeSignGiveTheSameSequence) {
    // INT_MIN has no positive counterpart in an int, so it has to act like INT_MAX instead of
    // overflowing when its sign is dropped.
    const std::vector<std::pair<int, int>> twins = {{7, -7}, {INT_MAX, INT_MIN}, {123456789, -123456789}};
    for (const auto& [a, b] : twins) {
        SeededGenerator ga(a);
        SeededGenerator gb(b);
        EXPECT_EQ(Draw<int>(20, [&] { return ga.Next(); }), Draw<int>(20, [&] { return gb.Next(); })) << a;
    }
}

TEST(SeededGenerator, StaysWithinItsRangesForExtremeSeeds) {
    for (const int seed : {0, 1, -1, 161803398, INT_MAX, INT_MIN}) {
        SeededGenerator g(seed);
        for (int i = 0; i < 2000; ++i) {
            const int n = g.Next();
            ASSERT_GE(n, 0);
            ASSERT_LT(n, INT_MAX);
            const double d = g.NextDouble();
            ASSERT_GE(d, 0.0);
            ASSERT_LT(d, 1.0);
            const int bounded = g.Next(-3, 4);
            ASSERT_GE(bounded, -3);
            ASSERT_LT(bounded, 4);
            ASSERT_LT(g.Next(5), 5);
        }
    }
}

TEST(SeededGenerator, EmptyRangesGiveTheirBoundButStillUseASample) {
    SeededGenerator g(9);
    SeededGenerator twin = g;
    EXPECT_EQ(g.Next(0), 0);
    // Equal bounds are allowed and give the bound itself, while reversed ones such as (5, 4) throw
    // in the next test.
    EXPECT_EQ(g.Next(4, 4), 4);
    twin.Next();
    twin.Next();
    EXPECT_EQ(g.Next(), twin.Next());
}

TEST(SeededGenerator, RejectsReversedOrNegativeBounds) {
    SeededGenerator g(1);
    EXPECT_THROW(g.Next(5, 4), std::invalid_argument);
    EXPECT_THROW(g.Next(-1), std::invalid_argument);
}

TEST(SeededGenerator, RangesWiderThanAnIntUseTwoSamples) {
    SeededGenerator g(5);
    SeededGenerator twin = g;
    for (int i = 0; i < 50; ++i) {
        // The width here is 4294967295, more than an int can hold, which is what calls for the
        // second sample.
        const int got = g.Next(INT_MIN, INT_MAX);
        // The first sample gives the magnitude, the parity of the second its sign.
        int r = twin.Next();
        if (twin.Next() % 2 == 0) r = -r;
        // r lies between -2147483646 and 2147483646, so the shift and the division bring it into
        // [0, 1). The lowest r gives d = 0 and so INT_MIN. The product can pass INT_MAX, hence the
        // long long before INT_MIN is added.
        const double d = (r + 2147483646.0) / 4294967293.0;
        const auto expected = static_cast<int>(static_cast<long long>(d * 4294967295.0) + INT_MIN);
        ASSERT_EQ(got, expected) << "draw " << i;
    }
    // A range of exactly INT_MAX still takes one sample.
    g.Next(-1, INT_MAX - 1);
    twin.Next();
    EXPECT_EQ(g.Next(), twin.Next());
}

TEST(SeededGenerator, CopiesContinueIndependently) {
    SeededGenerator g(3);
    g.Next();
    SeededGenerator copy = g;
    // The original draws first: if the copy shared its state, the copy would go on at the eleventh
    // value and the sequences would differ.
    const auto fromOriginal = Draw<int>(10, [&] { return g.Next(); });
    EXPECT_EQ(Draw<int>(10, [&] { return copy.Next(); }), fromOriginal);
}

TEST(SeededGeneratorState, ARestoredGeneratorContinuesTheSavedSequence) {
    for (const int drawnBefore : {0, 1, 34, 55, 56, 200}) {
        SeededGenerator g(2024);
        for (int i = 0; i < drawnBefore; ++i)
            g.Next();
        SeededGenerator restored = SeededGenerator::FromState(g.SaveState());
        EXPECT_EQ(Draw<int>(120, [&] { return restored.Next(); }), Draw<int>(120, [&] { return g.Next(); }))
            << "after " << drawnBefore << " draws";
    }
}

TEST(SeededGeneratorState, SavingDoesNotAdvanceTheGenerator) {
    SeededGenerator g(8);
    SeededGenerator twin = g;
    (void)g.SaveState();
    EXPECT_EQ(g.Next(), twin.Next());
}

TEST(SeededGeneratorState, RejectsBytesThatAreNotASavedState) {
    const std::vector<std::uint8_t> good = SeededGenerator(1).SaveState();
    std::vector<std::vector<std::uint8_t>> bad = {{}, {1, 0, 21}};
    bad.emplace_back(good.begin(), good.end() - 1); // truncated
    // From here on a valid state is altered in one place per case. Byte 0 is the format, bytes 1
    // and 2 are the two positions.
    bad.push_back(good);
    bad.back().push_back(0); // trailing byte
    bad.push_back(good);
    bad.back()[0] = 99; // unknown format
    bad.push_back(good);
    bad.back()[1] = 56; // read position out of range
    bad.push_back(good);
    bad.back()[2] = 22; // positions no longer 21 apart
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_THROW(SeededGenerator::FromState(bad[i]), std::invalid_argument) << "case " << i;
    EXPECT_NO_THROW(SeededGenerator::FromState(good));
}

} // namespace
} // namespace engine
