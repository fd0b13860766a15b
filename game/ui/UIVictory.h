#pragma once

#include "game/ui/UIMenu.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/UI/UIIncrementableCounter.h"

// The screen of a cleared level: its score counting up, the number of the level just cleared and, for
// a new best score, the best mark. Content binds its button to Continue.
class UIVictory : public UIMenu {
    RF_OBJECT(UIVictory)

public:
    template <class V>
    void Fields(V& v) {
        UIMenu::Fields(v);
        v("scoreCounter", scoreCounter);
        v("levelCounter", levelCounter);
        v("best", best);
    }
    template <class M>
    static void Methods(M& m) {
        UIMenu::Methods(m);
        m("Continue", &UIVictory::Continue);
        m("Quit", &UIVictory::Quit);
    }

    void Show() override;
    void Continue();
    // Leaves for the next level, then hides this screen (which the exit has hidden already once).
    void Quit();

    engine::Ref<Toolkit::UI::UIIncrementableCounter> scoreCounter; // may be empty
    engine::Ref<Toolkit::UI::UIIncrementableCounter> levelCounter; // may be empty
    engine::Ref<engine::SceneObject> best;                         // the new-best mark; may be empty
};
