/*
 * Pins down both the results of RandomExtensions and how many numbers each call draws. The usual
 * method is a twin: a copy of the seeded generator taken before the call, from which the test
 * works out the expected value or replays the expected draws. If both then go on alike, the call
 * used just that many draws, which matters to code that relies on a seed repeating a whole
 * sequence. The last tests save and restore a generator and run mixed calls on two equal ones.
 */
#include "toolkit/core/RandomExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Toolkit {
namespace {

using engine::SeededGenerator;

// Whether a and b are at the same point of their sequences.
::testing::AssertionResult InStep(SeededGenerator a, SeededGenerator b) {
    // The generators are taken by value, so these draws do not move the caller's on. Several draws
    // are compared because a single one could agree by chance.
    for (int i = 0; i < 3; ++i) {
        const int x = a.Next();
        const int y = b.Next();
        if (x != y) return ::testing::AssertionFailure() << "next draws differ: " << x << " vs " << y;
    }
    return ::testing::AssertionSuccess();
}

TEST(RandomExtensions, BoolIsWhetherOneDoubleReachesAHalf) {
    SeededGenerator random(11);
    SeededGenerator twin = random;
    // One twin follows the whole loop, so a call drawing more or less than one double would put
    // the later comparisons out of step.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(RandomExtensions::Bool(random), twin.NextDouble() >= 0.5);
}

TEST(RandomExtensions, IntMinMaxIsInclusiveInEitherOrderAndUsesOneInteger) {
    struct Case {
        int n1, n2, min, max;
    };
    const std::vector<Case> cases = {{2, 5, 2, 5}, {5, 2, 2, 5}, {-3, 0, -3, 0}, {0, 1, 0, 1}};
    for (const Case& c : cases) {
        SeededGenerator random(4);
        SeededGenerator twin = random;
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int got = RandomExtensions::MinMax(random, c.n1, c.n2);
            // For the bounds 5 and 2 the smaller is 2 and the span 5 - 2 + 1 = 4, so the remainder
            // is 0 to 3 and the result 2 to 5. A draw of 7 would give 2 + 3 = 5.
            ASSERT_EQ(got, c.min + twin.Next() % (c.max - c.min + 1)) << c.n1 << ", " << c.n2;
            seen.insert(got);
        }
        // The set is sorted, so its ends are the smallest and largest values seen, and both bounds
        // must have turned up in the 200 draws.
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max);
    }
}

TEST(RandomExtensions, IntMinMaxOfEqualBoundsLeavesTheGeneratorUntouched) {
    SeededGenerator random(6);
    const SeededGenerator twin = random;
    EXPECT_EQ(RandomExtensions::MinMax(random, 3, 3), 3);
    EXPECT_TRUE(InStep(random, twin));
}

TEST(RandomExtensions, IntMinMaxCoversTheWidestSpan) {
    SeededGenerator random(6);
    SeededGenerator twin = random;
    // The span holds 2^32 values, more than an int can count, so the sum used for small ranges
    // would overflow here. A non-negative int is below that span, so the remainder is the draw
    // itself, added to INT_MIN.
    EXPECT_EQ(RandomExtensions::MinMax(random, INT_MAX, INT_MIN), INT_MIN + twin.Next());
}

TEST(RandomExtensions, ListIndexDrawsNothingForOneElementAndOneIntegerOtherwise) {
    struct Case {
        int count;
        int draws;
    };
    // With one element the index can only be 0, so no number is spent on it.
    for (const Case& c : std::vector<Case>{{1, 0}, {2, 1}, {7, 1}}) {
        SeededGenerator random(21);
        SeededGenerator twin = random;
        const int index = RandomExtensions::ListIndex(random, c.count);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, c.count);
        for (int i = 0; i < c.draws; ++i)
            twin.Next();
        EXPECT_TRUE(InStep(random, twin)) << "count " << c.count;
    }
}

TEST(RandomExtensions, ListIndexOfACollectionUsesItsElementCount) {
    SeededGenerator random(30);
    SeededGenerator twin = random;
    // The contents play no part, only the size of 6.
    const std::array<char, 6> letters{};
    const std::vector<std::string> words = {"a", "b", "c"};
    EXPECT_EQ(RandomExtensions::ListIndex(random, letters), RandomExtensions::ListIndex(twin, 6));
    EXPECT_EQ(RandomExtensions::ListIndex(random, words), RandomExtensions::ListIndex(twin, 3));
}

TEST(RandomExtensions, ListElemPicksTheElementAtTheDrawnIndex) {
    const std::vector<std::string> words = {"soup", "cake", "pie", "bun"};
    SeededGenerator random(8);
    SeededGenerator twin = random;
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(RandomExtensions::ListElem(random, words),
                  words[static_cast<std::size_t>(RandomExtensions::ListIndex(twin, 4))]);
}

TEST(RandomExtensions, ListElemOfOneElementDrawsNothing) {
    SeededGenerator random(8);
    const SeededGenerator twin = random;
    EXPECT_EQ(RandomExtensions::ListElem(random, std::vector<int>{42}), 42);
    EXPECT_TRUE(InStep(random, twin));
}

TEST(RandomExtensions, ListElemOfAnEmptyListIsOutOfRange) {
    // An empty list must throw whatever number the generator would give, hence the run over
    // several seeds.
    for (int seed = 0; seed < 20; ++seed) {
        SeededGenerator random(seed);
        EXPECT_THROW(RandomExtensions::ListElem(random, std::vector<int>{}), std::out_of_range);
    }
}

TEST(RandomExtensions, FloatMinMaxScalesOneDoubleAndNarrowsIt) {
    SeededGenerator random(13);
    SeededGenerator twin = random;
    for (int i = 0; i < 200; ++i) {
        const float got = RandomExtensions::MinMax(random, -1.5f, 3.25f);
        // The width is 3.25 - (-1.5) = 4.75, so a double of 0.5 gives -1.5 + 2.375 = 0.875. The
        // sum is done in double and narrowed last; doing it in float could round differently.
        ASSERT_EQ(got, static_cast<float>(-1.5 + 4.75 * twin.NextDouble()));
        ASSERT_GE(got, -1.5f);
        ASSERT_LT(got, 3.25f);
    }
}

TEST(RandomExtensions, FloatMinMaxNeverRoundsUpToTheMaximum) {
    // One float step wide: about half the draws would round up to max when narrowed.
    const float min = 1.0f;
    const float max = std::nextafter(1.0f, 2.0f);
    SeededGenerator random(2);
    // No float lies between the two bounds, so with the maximum excluded the minimum is the only
    // possible result.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(RandomExtensions::MinMax(random, min, max), min);
    // Equal bounds are the exception to the excluded maximum: the bound itself comes back.
    EXPECT_EQ(RandomExtensions::MinMax(random, 5.0f, 5.0f), 5.0f);
}

TEST(RandomExtensions, ARestoredStateContinuesTheSequence) {
    SeededGenerator random(99);
    // Moves the generator off its starting point, so that restoring only the seed would not be
    // enough to pass.
    random.Next();
    const RandomState saved = RandomExtensions::Save(random);
    SeededGenerator restored = RandomExtensions::Restore(saved);
    EXPECT_TRUE(InStep(random, restored));
    // A default-made state comes from no generator and is refused.
    EXPECT_THROW(RandomExtensions::Restore(RandomState{}), std::invalid_argument);
}

TEST(RandomExtensions, GeneratorsSeededAlikeGiveTheSameResultsForTheSameCalls) {
    SeededGenerator a(555);
    SeededGenerator b(555);
    const std::vector<int> list = {1, 2, 3, 4, 5};
    // The calls are mixed so that a difference in the draws used by one of them would also upset
    // those after it.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(RandomExtensions::Bool(a), RandomExtensions::Bool(b));
        ASSERT_EQ(RandomExtensions::MinMax(a, -10, 10), RandomExtensions::MinMax(b, -10, 10));
        ASSERT_EQ(RandomExtensions::ListElem(a, list), RandomExtensions::ListElem(b, list));
        ASSERT_EQ(RandomExtensions::MinMax(a, 0.0f, 2.0f), RandomExtensions::MinMax(b, 0.0f, 2.0f));
    }
}

} // namespace
} // namespace Toolkit
