/*
 * Checks the text of a level number, the index plus a step ahead, up to both ends of the 64-bit
 * range.
 */
#include "game/flow/LevelNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(LevelNumber, IsTheIndexPlusOneWithoutOverflowAtEitherEnd) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The largest index plus 1 is 9223372036854775808, which no std::int64_t can hold, so the text
    // cannot come from a plain signed addition.
    const struct {
        std::int64_t index;
        int ahead;
        const char* text;
    } cases[] = {
        {0, 1, "1"},
        {41, 1, "42"},
        {kMax, 1, "9223372036854775808"},
        {kMax, 2, "9223372036854775809"},
        {kMax - 1, 1, "9223372036854775807"},
        {-1, 1, "0"},
        {-5, 2, "-3"},
        {kMin, 1, "-9223372036854775807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelNumber::Text(c.index, c.ahead), c.text) << c.index << " + " << c.ahead;
}
