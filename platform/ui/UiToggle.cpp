/*
 * Keeps a toggle's state and graphic in step; a change updates both before onValueChanged is
 * raised, so listeners already see the new state.
 */
#include "platform/ui/UiToggle.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(UiToggle)

void UiToggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void UiToggle::OnPointerClick(const UiPointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void UiToggle::Awake() {
    UiSelectable::Awake();
    // The graphic has to match the starting state, which no setter announced.
    ShowGraphic();
}

void UiToggle::ShowGraphic() const {
    if (UiGraphic* g = graphic.TryGet()) g->SetEnabled(isOn_);
}

} // namespace engine
