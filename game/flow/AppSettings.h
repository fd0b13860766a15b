#pragma once

#include "game/persistence/SavedDataController.h"
#include "platform/scene/Ref.h"
#include "toolkit/core/AudioManager.h"
#include "toolkit/core/UniqueInstance.h"

// The player's vibration and audio switches: kept in the saved data and applied to the haptics and
// audio services.
class AppSettings final : public Toolkit::UniqueInstance<AppSettings> {
    RF_OBJECT(AppSettings)

public:
    template <class V>
    void Fields(V& v) {
        Toolkit::UniqueInstance<AppSettings>::Fields(v);
        v("savedDataController", savedDataController);
        v("audioManager", audioManager);
    }

    engine::Ref<SavedDataController> savedDataController;
    engine::Ref<Toolkit::AudioManager> audioManager; // may be empty: the switch is then only saved

    bool VibrationsEnabled() const;
    void VibrationsEnabled(bool value);
    bool AudioEnabled() const;
    void AudioEnabled(bool value);

    void AwakeInstance() override;

private:
    SavedData& Data() const { return savedDataController->SavedData(); }
    void ApplyAudio(bool value) const;
};
