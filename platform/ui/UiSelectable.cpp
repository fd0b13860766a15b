/*
 * Tints a control's graphic from its interactable and pressed state, recomputed in LateUpdate.
 */
#include "platform/ui/UiSelectable.h"

#include "platform/scene/TypeInfoImpl.h"
#include "platform/ui/UiGroup.h"

namespace engine {

RF_OBJECT_IMPL(UiSelectable)

bool UiSelectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UiGroup::StateAt(GetSceneObject()).interactable;
}

void UiSelectable::Awake() {
    if (!targetGraphic.IsSet()) targetGraphic = GetComponent<UiGraphic>();
}

void UiSelectable::LateUpdate() {
    UiGraphic* graphic = targetGraphic.TryGet();
    if (!graphic) return;
    // Disabled wins over pressed, so a control blocked mid-press shows disabledColour.
    graphic->tint = !IsInteractable() ? disabledColour : pressed_ ? pressedColour : normalColour;
}

void UiSelectable::OnDisable() {
    // Otherwise a control disabled mid-press would come back still pressed.
    pressed_ = false;
}

} // namespace engine
