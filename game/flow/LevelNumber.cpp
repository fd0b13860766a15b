/*
 * Turns a level index into the number shown, as text or through a counter. Show and CountTo give
 * the counter the index plus one while that sum fits a signed 64-bit value, and fall back to the
 * digits from Text for the largest index.
 */
#include "game/flow/LevelNumber.h"

#include "toolkit/UI/UIIncrementableCounter.h"

#include <limits>

std::string LevelNumber::Text(std::int64_t levelIndex, int ahead) {
    // From 0 up the sum fits the unsigned type; below 0 it cannot overflow the signed one.
    if (levelIndex >= 0)
        return std::to_string(static_cast<std::uint64_t>(levelIndex) + static_cast<std::uint64_t>(ahead));
    // Index -1 with ahead 1 gives "0".
    return std::to_string(levelIndex + ahead);
}

void LevelNumber::Show(Toolkit::UI::UIIncrementableCounter& counter, std::int64_t levelIndex) {
    if (levelIndex < std::numeric_limits<std::int64_t>::max())
        counter.Init(levelIndex + 1);
    else
        counter.ShowDigits(Text(levelIndex));
}

void LevelNumber::CountTo(Toolkit::UI::UIIncrementableCounter& counter, std::int64_t levelIndex) {
    if (levelIndex < std::numeric_limits<std::int64_t>::max())
        counter.SetTargetValue(levelIndex + 1);
    else
        counter.ShowDigits(Text(levelIndex));
}
