#pragma once

#include "game/ui/UIMenu.h"
#include "platform/scene/Ref.h"
#include "toolkit/UI/UIIncrementableCounter.h"

// The screen of a lost level: its score counting up and the level's number (the same level is played
// again). Content binds its button to Quit.
class UIGameOver : public UIMenu {
    RF_OBJECT(UIGameOver)

public:
    template <class V>
    void Fields(V& v) {
        UIMenu::Fields(v);
        v("scoreCounter", scoreCounter);
        v("levelCounter", levelCounter);
    }
    template <class M>
    static void Methods(M& m) {
        UIMenu::Methods(m);
        m("Quit", &UIGameOver::Quit);
    }

    void Show() override;
    void Quit();

    engine::Ref<Toolkit::UI::UIIncrementableCounter> scoreCounter; // may be empty
    engine::Ref<Toolkit::UI::UIIncrementableCounter> levelCounter; // may be empty
};
