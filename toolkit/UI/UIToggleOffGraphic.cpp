#include "toolkit/UI/UIToggleOffGraphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIToggleOffGraphic)

// The listener holds a ref, so a toggle that outlives this component calls nothing dead. Without a
// toggle there is nothing to follow.
void UIToggleOffGraphic::Awake() {
    if (!ComponentsUtils::GetRequiredComponent(*this, toggle)) return;
    toggle->onValueChanged.AddListener(*this, [this](bool value) { OnToggleChanged(value); });
    OnToggleChanged(toggle->IsOn());
}

void UIToggleOffGraphic::OnToggleChanged(bool) {
    if (offGraphic.alive() && toggle.alive()) offGraphic->GetSceneObject().SetActive(!toggle->IsOn());
}

} // namespace Toolkit::UI
