#pragma once

#include "game/persistence/SavedDataInventory.h"

// The player's progress and settings, saved as one file.
class SavedData {
public:
    SavedDataInventory inventory;
    bool vibrationEnabled = true;
    bool audioEnabled = true;

    template <class V>
    void Fields(V& v) {
        v("inventory", inventory);
        v("vibrationEnabled", vibrationEnabled);
        v("audioEnabled", audioEnabled);
    }
};
