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

    // The record, loaded on first use.
    DataType& SavedData() {
        if (!savedData) savedData = LoadData();
        return *savedData;
    }
    // Replaces the record in memory; only SaveData() writes it.
    void SavedData(DataType data) { savedData = std::move(data); }

    // A file that does not load is kept aside and replaced by a new record. A file the system
    // refuses to read (a folder, a FIFO, no permission) is left as it is: play goes on with a new
    // record kept in memory only, never written over it. Either way ProgressWasReset() says so.
    DataType LoadData() {
        std::optional<DataType> loaded;
        PersitantDataUtils::LoadOutcome outcome = PersitantDataUtils::LoadOutcome::Missing;
        try {
            outcome = PersitantDataUtils::Load(dataPath, loaded);
        } catch (const engine::StorageError& e) {
            engine::Debug::LogException(e, this);
            memoryOnly_ = true;
            progressReset_ = true;
            savedData = GetInitialData();
            return *savedData;
        }
        if (outcome == PersitantDataUtils::LoadOutcome::Loaded) return std::move(*loaded);
        if (outcome == PersitantDataUtils::LoadOutcome::Broken) {
            PersitantDataUtils::KeepBroken(dataPath);
            progressReset_ = true;
        }
        savedData = GetInitialData();
        SaveData();
        return *savedData;
    }

    // Whether the saved progress could not be read this run and play started from a new record.
    bool ProgressWasReset() const { return progressReset_; }
    // Whether the record lives in memory only, its file being unreadable.
    bool MemoryOnly() const { return memoryOnly_; }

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
        if (memoryOnly_) return;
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
    bool progressReset_ = false;
    bool memoryOnly_ = false;
};

} // namespace Toolkit
