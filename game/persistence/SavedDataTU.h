#pragma once

#include <cstdint>
#include <string>

#include "game/persistence/SavedDataTUType.h"
#include "toolkit/Inventory/TransactionUnit.h"

// A quantity of one saved-inventory key; the 32-bit count widens with its sign.
class SavedDataTU : public Toolkit::Inventory::TransactionUnit<SavedDataTUType> {
public:
    SavedDataTU() = default;
    SavedDataTU(SavedDataTUCategory category, std::string id, std::int32_t count_)
        : TransactionUnit(SavedDataTUType(category, std::move(id)), count_) {}
    SavedDataTU(const SavedDataTUType& key, std::int32_t count_) : TransactionUnit(key, count_) {}
};
