/*
 * Passes a click on to onClick, unless the button is not interactable.
 */
#include "platform/ui/UiButton.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiButton)

void UiButton::OnPointerClick(const UiPointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
