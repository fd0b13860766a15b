#pragma once

#include <cstdint>
#include <string>

namespace Toolkit::UI {
class UIIncrementableCounter;
}

// The numbers a player sees for a level index: the index plus one (or plus two for the level after).
// Indices are signed 64-bit and may be anything a saved file holds, so the sum is taken in a wider
// type: the last index reads 9223372036854775808, never a negative number.
struct LevelNumber {
    static std::string Text(std::int64_t levelIndex, int ahead = 1);
    // The counter shows the level's number at once; a number beyond the counter's own range is
    // shown as its digits.
    static void Show(Toolkit::UI::UIIncrementableCounter& counter, std::int64_t levelIndex);
    // As Show, but counting from the number shown before when the counter can.
    static void CountTo(Toolkit::UI::UIIncrementableCounter& counter, std::int64_t levelIndex);
};
