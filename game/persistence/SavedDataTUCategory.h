#pragma once

// The categories of the saved inventory's keys. The values are stored in the saved file and keep
// these numbers.
enum class SavedDataTUCategory : int {
    CURRENCY = 0,
    SKIN = 1,
    NO_AD = 2,
    BEST_SCORE_DEFAULT = 10,
    PLAYER_LEVEL = 11,
};
