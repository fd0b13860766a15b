/*
 * Builds inventory keys from a category and a string id, and provides four shared constants so
 * that callers need not assemble those keys themselves.
 */
#pragma once

#include <string>

#include "game/persistence/SavedDataTUCategory.h"
#include "toolkit/Inventory/TUTypeStrId.h"

// A key of the saved inventory, with the shared keys of the game's progress.
class SavedDataTUType : public Toolkit::Inventory::TUTypeStrId<SavedDataTUCategory> {
public:
    SavedDataTUType() = default;
    SavedDataTUType(SavedDataTUCategory category, std::string id_) : TUTypeStrId(category, std::move(id_)) {}

    static const SavedDataTUType CURRENCY;
    static const SavedDataTUType BEST_SCORE_DEFAULT;
    static const SavedDataTUType NO_AD;
    static const SavedDataTUType LEVEL_IDX;
};

// Defined below the class because its type is incomplete inside its own body; inline lets every
// includer share one object.
inline const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY, ""};
inline const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{SavedDataTUCategory::BEST_SCORE_DEFAULT, ""};
inline const SavedDataTUType SavedDataTUType::NO_AD{SavedDataTUCategory::NO_AD, ""};
// The category here is PLAYER_LEVEL, stored as 11.
inline const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL, ""};
