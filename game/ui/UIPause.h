#pragma once

#include "game/ui/UIMenu.h"
#include "platform/scene/Ref.h"
#include "toolkit/core/PauseController.h"

// The pause screen of a level in play, opened by the back key on the in-game screen or by its pause
// button: the game holds through the pause controller's direct path until the player resumes (with
// the resume countdown), restarts the level or goes home. The back key on this screen resumes.
class UIPause : public UIMenu {
    RF_OBJECT(UIPause)

public:
    template <class V>
    void Fields(V& v) {
        UIMenu::Fields(v);
        v("pauseController", pauseController);
    }
    template <class M>
    static void Methods(M& m) {
        UIMenu::Methods(m);
        m("Open", &UIPause::OpenFromButton);
        m("Resume", &UIPause::Resume);
        m("Restart", &UIPause::Restart);
        m("Home", &UIPause::Home);
    }

    // Pauses a game in play (also during a resume countdown, which stops) and shows the screen. False
    // when no game is in play.
    bool Open();
    void OpenFromButton() { Open(); }
    // Hides the screen and resumes play after the countdown.
    void Resume();
    // Leaves the level without a result: the same level again at once, or the main menu.
    void Restart();
    void Home();
    bool OnBack() override;

    engine::Ref<Toolkit::PauseController> pauseController;

private:
    // Ends the pause without the countdown, for a level that is being left.
    void EndPause();
};
