#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/AnimationDriver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"

namespace Toolkit::UI {

class UIMenusController;

// Listeners receive the menu's name.
using UIMenuEvent = engine::Signal<const std::string&>;
// Listeners receive the menu's name and the interaction id.
using UIMenuInteractionEvent = engine::Signal<const std::string&, const std::string&>;

// A screen or pop-up that can be shown and hidden, optionally through the "Show" and "Hide" triggers
// of an animator. Its name is its object's name. Shown menus are stacked by the controller that
// registered them, which routes the back key to them, top first.
//
// Content can bind Show, Hide and DisableNow (the last is meant for the end of the hide animation).
// Subclasses that bind methods of their own list these first through UIMenuBase::Methods(m).
class UIMenuBase : public engine::Component {
    RF_OBJECT(UIMenuBase)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("animator", animator);
        v("toEnableOnShow", toEnableOnShow);
        v("hideOnBack", hideOnBack);
    }
    template <class M>
    static void Methods(M& m) {
        m("Show", &UIMenuBase::Show);
        m("Hide", &UIMenuBase::Hide);
        m("DisableNow", &UIMenuBase::DisableNow);
    }

    // Overrides call the base first.
    virtual void Show();
    virtual void Hide();
    // Hides the menu when hideOnBack is set; true when it did.
    virtual bool OnBack();

    void DisableNow();
    void OnInteraction(const std::string& interactionId);
    void SetMenuController(engine::Ref<UIMenusController> controller);
    // Resets the trigger when the animator offers a parameter of that name.
    void ResetTrigger(std::string_view id);
    // The hash of the animator's parameter of exactly that name; none without a playing animator.
    std::optional<int> GetAnimParameter(std::string_view name) const;

    engine::Ref<engine::AnimationDriver> animator;   // optional; plays the "Show" and "Hide" triggers
    engine::Ref<engine::SceneObject> toEnableOnShow; // optional; activated on every show
    bool hideOnBack = false;                         // the back key hides this menu

    // Runtime only, empty at creation: only code listens.
    UIMenuEvent onShow;
    UIMenuEvent onHide;
    UIMenuInteractionEvent onInteraction;
    engine::Ref<UIMenusController> menuController; // set by the controller that registered the menu
};

} // namespace Toolkit::UI
