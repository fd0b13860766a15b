#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "toolkit/UI/UIMenuBase.h"

namespace Toolkit::UI {

// Sits on the root of a UI: registers every menu below it when created, shows the default menu (or
// hides them all), keeps the stack of the menus shown since, and hands a release of the back key
// (Escape) to them, top first, until one accepts it.
class UIMenusController : public engine::Component {
    RF_OBJECT(UIMenusController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("defaultMenu", defaultMenu);
    }

    void Awake() override;
    void Update() override;

    // Every menu on this object and below it, inactive ones included, in depth-first order.
    void InitSubMenus();
    virtual void InitSubMenu(const engine::Ref<UIMenuBase>& menu);
    void HideAll();
    void HideAllExcept(const engine::Ref<UIMenuBase>& except);
    // A menu shown twice without a hide in between is stacked twice.
    void PushPopup(const engine::Ref<UIMenuBase>& popup);
    // Removes every occurrence.
    void PopPopup(const engine::Ref<UIMenuBase>& popup);
    void ShowDebug(bool state);

    // The menus registered when the controller was created; later ones are not registered.
    const std::vector<engine::Ref<UIMenuBase>>& AllSubMenus() const { return allSubMenus_; }

    engine::Ref<UIMenuBase> defaultMenu;             // shown at creation; none: every menu starts hidden
    std::vector<engine::Ref<UIMenuBase>> popupStack; // shown and not hidden since, oldest first

private:
    std::vector<engine::Ref<UIMenuBase>> allSubMenus_;
    std::vector<engine::Ref<UIMenuBase>> backWalk_; // reused copy of the stack for the back key
};

} // namespace Toolkit::UI
