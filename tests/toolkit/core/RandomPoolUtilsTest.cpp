/*
 * Tests the weighted draw from a pool, where each record pairs an element with an integer weight.
 * The total of the weights sets the range of one random integer, and the running sum of the
 * weights decides which element that integer falls on. A twin generator foretells the integer and
 * afterwards shows that a draw consumed just one, even when the pool has nothing to give.
 */
#include "toolkit/core/RandomPoolUtils.h"

#include "toolkit/core/RandomPoolElement.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Toolkit {
namespace {

using IntPool = std::vector<RandomPoolElement<int>>;

// A pool record that only renames the element record, as the game's difficulty entries do.
struct DifficultyEntry : RandomPoolElement<int> {};

// A visitor for Fields that keeps the names in the order they are visited and ignores the values.
struct FieldNames {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
    }
};

TEST(RandomPoolElement, DefaultsToWeightOneAndListsItsFieldsInOrder) {
    RandomPoolElement<int> e;
    EXPECT_EQ(e.element, 0);
    EXPECT_EQ(e.weight, 1);
    FieldNames visitor;
    e.Fields(visitor);
    EXPECT_EQ(visitor.names, (std::vector<std::string>{"element", "weight"}));
}

TEST(RandomPoolUtils, PoolMaxValueSumsEveryWeightIncludingNonPositiveOnes) {
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(IntPool{}), 0);
    // 3 + 0 - 1 + 5 = 7: the negative weight lowers the total instead of being skipped.
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(IntPool{{1, 3}, {2, 0}, {3, -1}, {4, 5}}), 7);
}

TEST(RandomPoolUtils, DrawMapsTheIntegerOntoTheRunningSumOfWeights) {
    // r is 0..3 for weights 1 and 2; r = 0 or 1 gives the first element, 2 or 3 the second.
    const IntPool pool = {{10, 1}, {20, 2}};
    for (int seed = 0; seed < 200; ++seed) {
        engine::SeededGenerator random(seed);
        engine::SeededGenerator twin = random;
        // The weights add up to 3 and the upper bound of Next is exclusive, so 4 lets r reach 3.
        // The running sums are 1 and 3: r = 1 still falls on the first element, r = 2 goes on to
        // the second.
        const int r = twin.Next(0, 4);
        EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, pool), r <= 1 ? 10 : 20) << "r = " << r;
        EXPECT_EQ(random.Next(), twin.Next()) << "one integer per draw";
    }
}

TEST(RandomPoolUtils, EdgeCasesOfTheWeights) {
    struct Case {
        std::string what;
        IntPool pool;
        int expected;
    };
    // In the third case r can be 0, which a running sum of 0 already reaches, so the entry without
    // weight has to be passed over to arrive at 3.
    const std::vector<Case> cases = {
        {"all weights zero give the default", {{5, 0}, {6, 0}}, 0},
        {"an empty pool gives the default", {}, 0},
        {"a zero weight is never drawn", {{7, 0}, {3, 5}}, 3},
        {"a negative weight is never drawn", {{7, -2}, {3, 5}}, 3},
        {"a single element always wins", {{4, 2}}, 4},
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 50; ++seed) {
            engine::SeededGenerator random(seed);
            engine::SeededGenerator twin = random;
            ASSERT_EQ(RandomPoolUtils::DrawElementFromPool(random, c.pool), c.expected) << c.what;
            // The integer is spent for an empty pool too, so the sequence moves on by the same
            // step whatever the pool holds.
            twin.Next();
            ASSERT_EQ(random.Next(), twin.Next()) << c.what << ": one integer is consumed";
        }
    }
}

TEST(RandomPoolUtils, ANegativeTotalIsAnArgumentError) {
    engine::SeededGenerator random(1);
    // The total is 2 - 3 = -1, which leaves no range to draw from. A negative weight alone is
    // accepted as long as the total is not negative.
    EXPECT_THROW(RandomPoolUtils::DrawElementFromPool(random, IntPool{{1, 2}, {2, -3}}),
                 std::invalid_argument);
}

TEST(RandomPoolUtils, WorksOnDerivedRecordsAndOtherElementTypes) {
    engine::SeededGenerator random(3);
    DifficultyEntry entry;
    entry.element = 9;
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, std::vector<DifficultyEntry>{entry}), 9);
    const std::vector<RandomPoolElement<std::string>> none = {{"never", 0}};
    // With nothing to draw, the result is a default-made element of the pool's own type, here a
    // string.
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(random, none), "");
}

TEST(RandomPoolUtils, GeneratorsSeededAlikeDrawAlike) {
    const IntPool pool = {{1, 3}, {2, 1}, {3, 0}, {4, 6}};
    engine::SeededGenerator a(77);
    engine::SeededGenerator b(77);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(RandomPoolUtils::DrawElementFromPool(a, pool),
                  RandomPoolUtils::DrawElementFromPool(b, pool));
}

} // namespace
} // namespace Toolkit
