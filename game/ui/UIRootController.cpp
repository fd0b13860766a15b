/*
 * Switches the game's screens in answer to controller events. Awake hands the application
 * controller to every menu found below this object and to the coins display, then subscribes;
 * Start shows the main menu. From then on each event leads to ShowOnly with the screen that
 * belongs to it.
 */
#include "game/ui/UIRootController.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/UI/UIMenusController.h"

RF_OBJECT_IMPL(UIRootController)

void UIRootController::Awake() {
    if (!appController.alive() || !appController->coreGame.alive()) {
        engine::Debug::LogError("UIRootController needs its application controller", this);
        // Without both controllers nothing is set up or subscribed, which is why Listen can use
        // them unchecked.
        return;
    }
    InitSubMenus();
    if (hud.alive() && hud->uiCoins.alive()) hud->uiCoins->Setup(appController);
    Listen();
}

void UIRootController::Start() {
    // Waits for Start, so the menu has received its controller in Awake before its first Show
    // reads it.
    if (mainMenu.alive()) mainMenu->Show();
}

void UIRootController::InitSubMenus() {
    std::vector<engine::Ref<UIMenu>> menus;
    GetSceneObject().GetComponentsInChildren(menus, true);
    for (const engine::Ref<UIMenu>& menu : menus)
        if (menu.alive()) menu->Setup(appController);
}

// The listeners hold the root by reference, so a UI destroyed before the controllers stays quiet.
void UIRootController::Listen() {
    appController->onGameExited.AddListener(*this, [this] { OnGameExited(); });
    appController->onLevelCleared.AddListener(*this, [this] { OnGameWon(); });
    CoreController& core = *appController->coreGame;
    core.onGameStarted.AddListener(*this, [this] { OnCoreGameStarted(); });
    core.onGameOver.AddListener(*this, [this] { OnGameOver(); });
}

void UIRootController::OnGameExited() {
    ShowOnly(mainMenu);
}

void UIRootController::OnCoreGameStarted() {
    ShowOnly(coreGame);
}

void UIRootController::OnGameOver() {
    ShowOnly(gameOver);
}

// Raised once the victory is in the saved data: the level index is already the next one.
void UIRootController::OnGameWon() {
    ShowOnly(victory);
}

void UIRootController::ShowOnly(const engine::Ref<UIMenu>& screen) {
    // An unassigned screen is not shown, yet the call to hide the others still goes ahead.
    if (screen.alive()) screen->Show();
    const engine::Ref<Toolkit::UI::UIMenusController> menus = GetComponent<Toolkit::UI::UIMenusController>();
    if (menus.alive()) menus->HideAllExcept(screen);
}
