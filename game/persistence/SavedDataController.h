#pragma once

#include "game/persistence/SavedData.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/core/SavedDataController.h"

// The scene's keeper of the player's saved data; a new record is exactly a new SavedData.
class SavedDataController : public Toolkit::SavedDataController<SavedData> {
    RF_OBJECT(SavedDataController)
public:
    using Base = Toolkit::SavedDataController<::SavedData>;
};
