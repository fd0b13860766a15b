#pragma once

#include "game/persistence/SavedDataTUType.h"
#include "toolkit/Inventory/Inventory.h"

// The coin total, the best score and the level index, stored inside the saved data.
class SavedDataInventory : public Toolkit::Inventory::Inventory<SavedDataTUType> {};
