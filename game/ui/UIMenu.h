#pragma once

#include "game/flow/AppController.h"
#include "platform/scene/Ref.h"
#include "toolkit/UI/UIMenuBase.h"

// The game's screens: menus that read the game's state from the application controller, which the UI
// root hands them once, when it is created.
class UIMenu : public Toolkit::UI::UIMenuBase {
    RF_OBJECT(UIMenu)

public:
    template <class V>
    void Fields(V& v) {
        Toolkit::UI::UIMenuBase::Fields(v);
        v("appController", appController);
    }
    template <class M>
    static void Methods(M& m) {
        Toolkit::UI::UIMenuBase::Methods(m);
    }

    // Takes the controller, then lets the screen set itself up.
    void Setup(engine::Ref<AppController> controller);
    // Runs once per screen, when the UI root is created.
    virtual void OnSetup() {}

    engine::Ref<AppController> appController; // set by the UI root
};
