#pragma once

#include <exception>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "toolkit/core/PersitantDataUtils.h"

namespace Toolkit {

// Keeps the player's record in memory, read from its file on first use, and writes it whole on
// every SaveData(). When no readable record exists, a new initial one is saved at once.
template <class DataType>
class SavedDataController : public engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("onStoredPlayerDataUpdated", onStoredPlayerDataUpdated);
        v("dataPath", dataPath);
    }

    // Raised at the start of every save.
    engine::Signal<> onStoredPlayerDataUpdated;
    // The file's path relative to the persistent data folder.
    std::string dataPath;

    // The record, loaded on first use. A refused read (engine::StorageError) leaves it unloaded.
    DataType& SavedData() {
        if (!savedData) savedData = LoadData();
        return *savedData;
    }
    // Replaces the record in memory; only SaveData() writes it.
    void SavedData(DataType data) { savedData = std::move(data); }

    DataType LoadData() {
        std::optional<DataType> loaded;
        if (PersitantDataUtils::LoadData(dataPath, loaded)) return std::move(*loaded);
        savedData = GetInitialData();
        SaveData();
        return *savedData;
    }

    DataType GetInitialData() {
        DataType data{};
        FillInitialData(data);
        return data;
    }

    void SaveData() {
        try {
            onStoredPlayerDataUpdated.Invoke();
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, this);
        }
        PersitantDataUtils::SaveData(dataPath, SavedData());
    }

    void ResetData() {
        SavedData(GetInitialData());
        SaveData();
    }

protected:
    // Completes a new record before it is first used; the base leaves it as constructed.
    virtual void FillInitialData(DataType& /*initialData*/) {}

private:
    std::optional<DataType> savedData; // runtime only: absent until first use
};

} // namespace Toolkit
