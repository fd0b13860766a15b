#pragma once

#include "game/flow/AppController.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIHud.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIVictory.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Sits on the UI root beside its UIMenusController: hands the application controller to every screen
// and switches screens when the game is left, started, lost or won. The coins display on the HUD is set
// up here too, as it stays on screen across screens.
class UIRootController : public engine::Component {
    RF_OBJECT(UIRootController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("appController", appController);
        v("mainMenu", mainMenu);
        v("coreGame", coreGame);
        v("gameOver", gameOver);
        v("victory", victory);
        v("hud", hud);
    }

    void Awake() override;
    void Start() override;

    // Every screen on the root and below it, inactive ones included, in depth-first order.
    void InitSubMenus();
    void OnGameExited();
    void OnCoreGameStarted();
    void OnGameOver();
    void OnGameWon();

    engine::Ref<AppController> appController;
    engine::Ref<UIMainMenu> mainMenu; // may be empty
    engine::Ref<UICoreGame> coreGame; // may be empty
    engine::Ref<UIGameOver> gameOver; // may be empty
    engine::Ref<UIVictory> victory;   // may be empty
    engine::Ref<UIHud> hud;           // holds the coins display

private:
    void Listen();
    // Shows the screen when there is one, then hides every other menu of the root.
    void ShowOnly(const engine::Ref<UIMenu>& screen);
};
