/*
 * Keeps the saved vibration and audio switches in step with the services that obey them: awake
 * copies the saved values out, and a setter updates the service and the record, then saves.
 */
#include "game/flow/AppSettings.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Vibration/VibrationManager.h"

RF_OBJECT_IMPL(AppSettings)

void AppSettings::AwakeInstance() {
    if (!savedDataController.alive()) {
        engine::Debug::LogError("AppSettings needs its saved-data controller", this);
        // Both services keep their current settings, as there is no record to read.
        return;
    }
    Toolkit::Vibration::VibrationManager::Enabled = VibrationsEnabled();
    ApplyAudio(AudioEnabled());
}

bool AppSettings::VibrationsEnabled() const {
    return Data().vibrationEnabled;
}

void AppSettings::VibrationsEnabled(bool value) {
    Toolkit::Vibration::VibrationManager::Enabled = value;
    Data().vibrationEnabled = value;
    savedDataController->SaveData();
}

bool AppSettings::AudioEnabled() const {
    return Data().audioEnabled;
}

void AppSettings::AudioEnabled(bool value) {
    ApplyAudio(value);
    Data().audioEnabled = value;
    savedDataController->SaveData();
}

void AppSettings::ApplyAudio(bool value) const {
    if (!audioManager.alive()) return;
    // One switch drives sound effects and music together.
    audioManager->SetSFXEnabled(value);
    audioManager->SetMusicEnabled(value);
}
