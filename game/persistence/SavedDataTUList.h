/*
 * A list of SavedDataTU entries that inherits its whole behaviour from TransactionUnitList.
 */
#pragma once

#include "game/persistence/SavedDataTU.h"
#include "toolkit/Inventory/TransactionUnitList.h"

class SavedDataTUList : public Toolkit::Inventory::TransactionUnitList<SavedDataTU> {};
