/*
 * Checks the global random source: repeatable sequences after seeding, the bounds of the float and
 * int ranges, and points in the unit circle. The generator is shared state, so the fixture seeds
 * it before each test and no result depends on which tests ran earlier. The range checks draw
 * thousands of values to give a wrong bound a chance to show.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr int kDraws = 5000;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(12345); }
};

TEST_F(RandomTest, ReseedingRepeatsTheSequence) {
    std::vector<float> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::Value());
    Random::InitState(12345);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]) << i;
}

TEST_F(RandomTest, ValueStaysWithinZeroAndOne) {
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
    struct Case {
        float a, b, low, high;
    };
    // 0.1 and 0.3 have no exact float form, so scaling a draw between them could round just past
    // an end. Equal ends must return that value.
    const std::vector<Case> cases = {{-2.5f, 4.0f, -2.5f, 4.0f},
                                     {4.0f, -2.5f, -2.5f, 4.0f},
                                     {0.1f, 0.3f, 0.1f, 0.3f},
                                     {7.0f, 7.0f, 7.0f, 7.0f}};
    for (const Case& c : cases) {
        for (int i = 0; i < kDraws; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.low) << c.a << ".." << c.b;
            ASSERT_LE(v, c.high) << c.a << ".." << c.b;
        }
    }
}

TEST_F(RandomTest, IntRangeExcludesTheMaximum) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i)
        seen.insert(Random::Range(0, 10));
    // With this seed every value 0..9 turns up, and nothing else.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(RandomTest, IntRangeWithReversedBoundsKeepsTheFirstInclusive) {
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i)
        seen.insert(Random::Range(5, 0));
    // The first bound stays inclusive and the second exclusive when they are swapped, so 5 turns
    // up and 0 does not.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(RandomTest, IntRangeOfEqualBoundsGivesThatBound) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-8, -8), -8);
}

TEST_F(RandomTest, IntRangeCopesWithTheWidestBounds) {
    // The distance between these bounds is 2^32 - 1, which does not fit in an int; computed as one
    // it would overflow.
    for (int i = 0; i < kDraws; ++i) {
        ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
        ASSERT_GT(Random::Range(INT_MAX, INT_MIN), INT_MIN);
    }
}

TEST_F(RandomTest, InsideUnitCircleStaysInsideOrOnTheCircle) {
    // The small allowance covers rounding when the squares of a point on the rim are added.
    for (int i = 0; i < kDraws; ++i)
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-6f);
}

} // namespace
} // namespace engine
