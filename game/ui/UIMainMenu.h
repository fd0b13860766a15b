#pragma once

#include "game/ui/UIMenu.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiToggle.h"
#include "toolkit/UI/TextWrapper.h"
#include "toolkit/UI/UIIncrementableCounter.h"

// The screen shown whenever no game runs: the level to play, the best score, the build's version, the
// haptics and sound switches and the start button. Every field may be empty.
//
// Content binds the start button's click to StartGame and the toggles' value-changed signals to
// ToggleVibrate and ToggleAudio, which receive the toggle's new state.
class UIMainMenu : public UIMenu {
    RF_OBJECT(UIMainMenu)

public:
    template <class V>
    void Fields(V& v) {
        UIMenu::Fields(v);
        v("version", version);
        v("level", level);
        v("bestScore", bestScore);
        v("vibrationToggle", vibrationToggle);
        v("soundsToggle", soundsToggle);
        v("resetNotice", resetNotice);
    }
    template <class M>
    static void Methods(M& m) {
        UIMenu::Methods(m);
        m("StartGame", &UIMainMenu::StartGame);
        m("ToggleVibrate", &UIMainMenu::ToggleVibrate);
        m("ToggleAudio", &UIMainMenu::ToggleAudio);
    }

    void OnSetup() override;
    void Show() override;
    void Hide() override;

    void InitVibrate();
    void InitSounds();
    void StartGame();
    void ToggleVibrate(bool on);
    void ToggleAudio(bool on);

    engine::Ref<Toolkit::UI::TextWrapper> version;
    engine::Ref<Toolkit::UI::UIIncrementableCounter> level; // the number of the level to play
    engine::Ref<Toolkit::UI::UIIncrementableCounter> bestScore;
    engine::Ref<engine::UiToggle> vibrationToggle;
    engine::Ref<engine::UiToggle> soundsToggle;
    // Says the saved progress was reset, until the first game of the run starts; may be empty.
    engine::Ref<engine::SceneObject> resetNotice;

private:
    bool noticeSeen_ = false; // runtime only
};
