#include "toolkit/UI/UIMenusController.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"

#include <vector>

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIMenusController)

// The default menu is shown before the others are hidden, so its onShow comes before their onHide.
void UIMenusController::Awake() {
    InitSubMenus();
    if (defaultMenu.alive()) {
        defaultMenu->Show();
        HideAllExcept(defaultMenu);
    } else {
        HideAll();
    }
}

// The walk runs over a copy: a menu that hides pops itself from the stack. One release hides at most
// one menu.
void UIMenusController::Update() {
    if (!engine::Input::GetKeyUp(engine::Key::Escape)) return;
    backWalk_ = popupStack;
    for (std::size_t i = backWalk_.size(); i-- > 0;)
        if (backWalk_[i].alive() && backWalk_[i]->OnBack()) break;
}

void UIMenusController::InitSubMenus() {
    allSubMenus_.clear();
    GetSceneObject().GetComponentsInChildren(allSubMenus_, true);
    for (std::size_t i = 0; i < allSubMenus_.size(); ++i)
        InitSubMenu(allSubMenus_[i]);
}

void UIMenusController::InitSubMenu(const engine::Ref<UIMenuBase>& menu) {
    if (menu.alive()) menu->SetMenuController(engine::Ref<UIMenusController>(this));
}

void UIMenusController::HideAll() {
    HideAllExcept(engine::Ref<UIMenuBase>());
}

void UIMenusController::HideAllExcept(const engine::Ref<UIMenuBase>& except) {
    for (std::size_t i = 0; i < allSubMenus_.size(); ++i) {
        const engine::Ref<UIMenuBase> menu = allSubMenus_[i];
        if (menu.alive() && !(menu == except)) menu->Hide();
    }
}

void UIMenusController::PushPopup(const engine::Ref<UIMenuBase>& popup) {
    popupStack.push_back(popup);
}

void UIMenusController::PopPopup(const engine::Ref<UIMenuBase>& popup) {
    std::erase(popupStack, popup);
}

void UIMenusController::ShowDebug(bool) {}

} // namespace Toolkit::UI
