#include "toolkit/UI/UIMenuBase.h"

#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/UI/UIMenusController.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIMenuBase)

namespace {

constexpr std::string_view kShowTrigger = "Show";
constexpr std::string_view kHideTrigger = "Hide";

} // namespace

void UIMenuBase::Show() {
    GetSceneObject().SetActive(true);
    if (toEnableOnShow.alive()) toEnableOnShow->SetActive(true);
    ResetTrigger(kHideTrigger);
    if (const std::optional<int> show = GetAnimParameter(kShowTrigger)) animator->SetTrigger(*show);
    onShow.Invoke(GetSceneObject().GetName());
    if (menuController.alive()) menuController->PushPopup(engine::Ref<UIMenuBase>(this));
}

// With a "Hide" trigger the menu stays active until its animation ends it through DisableNow.
void UIMenuBase::Hide() {
    onHide.Invoke(GetSceneObject().GetName());
    if (menuController.alive()) menuController->PopPopup(engine::Ref<UIMenuBase>(this));
    ResetTrigger(kShowTrigger);
    if (const std::optional<int> hide = GetAnimParameter(kHideTrigger))
        animator->SetTrigger(*hide);
    else
        GetSceneObject().SetActive(false);
}

bool UIMenuBase::OnBack() {
    if (!hideOnBack) return false;
    Hide();
    return true;
}

void UIMenuBase::DisableNow() {
    GetSceneObject().SetActive(false);
}

void UIMenuBase::OnInteraction(const std::string& interactionId) {
    onInteraction.Invoke(GetSceneObject().GetName(), interactionId);
}

void UIMenuBase::SetMenuController(engine::Ref<UIMenusController> controller) {
    menuController = std::move(controller);
}

void UIMenuBase::ResetTrigger(std::string_view id) {
    if (const std::optional<int> hash = GetAnimParameter(id)) animator->ResetTrigger(*hash);
}

// Beyond its own flag, the animator must be playing (its ancestors active, the driver enabled): one
// that is not offers no parameters, so a hidden menu whose animator sits on or below it finds none
// and simply stays hidden.
std::optional<int> UIMenuBase::GetAnimParameter(std::string_view name) const {
    if (!animator.alive() || !animator->GetSceneObject().activeSelf() || !animator->IsActiveAndEnabled())
        return std::nullopt;
    for (const engine::AnimParameter& parameter : animator->parameters)
        if (parameter.name == name) return engine::AnimationDriver::StringToHash(parameter.name);
    return std::nullopt;
}

} // namespace Toolkit::UI
