/*
 * Fills the main screen and passes its switches on to the settings. The toggles take their state
 * from AppSettings once, in OnSetup, while the version, best score and level number are read again
 * on each Show.
 */
#include "game/ui/UIMainMenu.h"

#include "game/flow/AppSettings.h"
#include "game/flow/LevelNumber.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/core/VersionUtils.h"

RF_OBJECT_IMPL(UIMainMenu)

void UIMainMenu::OnSetup() {
    InitVibrate();
    InitSounds();
}

// Setting the state raises the toggle's value-changed signal as usual, which saves the same value again.
void UIMainMenu::InitVibrate() {
    const engine::Ref<AppSettings> settings = AppSettings::Instance();
    if (vibrationToggle.alive() && settings.alive()) vibrationToggle->SetIsOn(settings->VibrationsEnabled());
}

void UIMainMenu::InitSounds() {
    const engine::Ref<AppSettings> settings = AppSettings::Instance();
    if (soundsToggle.alive() && settings.alive()) soundsToggle->SetIsOn(settings->AudioEnabled());
}

// Level numbers shown to the player start at 1.
void UIMainMenu::Show() {
    UIMenu::Show();
    if (version.alive()) {
        const engine::Ref<Toolkit::VersionData> data = Toolkit::VersionUtils::GetVersionData();
        if (data.alive()) version->SetText(data->GetVersionLongName());
    }
    // The version needs no controller and is already written; everything below does.
    if (!appController.alive()) return;
    // Both conditions count: ProgressWasReset alone could bring the notice back after a game, so
    // noticeSeen_ keeps it away from the first StartGame on.
    if (resetNotice.alive()) resetNotice->SetActive(appController->ProgressWasReset() && !noticeSeen_);
    if (bestScore.alive()) bestScore->Init(appController->GetBestScore());
    if (level.alive()) LevelNumber::Show(*level, appController->GetPlayerLevel());
}

void UIMainMenu::Hide() {
    UIMenu::Hide();
}

void UIMainMenu::StartGame() {
    // Recorded before the game starts and not cleared again in this component, so later visits to
    // the menu leave the notice hidden.
    noticeSeen_ = true;
    if (resetNotice.alive()) resetNotice->SetActive(false);
    if (appController.alive()) appController->Go();
}

void UIMainMenu::ToggleVibrate(bool on) {
    if (const engine::Ref<AppSettings> settings = AppSettings::Instance(); settings.alive())
        settings->VibrationsEnabled(on);
}

void UIMainMenu::ToggleAudio(bool on) {
    if (const engine::Ref<AppSettings> settings = AppSettings::Instance(); settings.alive())
        settings->AudioEnabled(on);
}
