#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiToggle.h"

namespace Toolkit::UI {

// Shows a graphic exactly while a toggle (its own object's unless set) is off, from creation on.
class UIToggleOffGraphic : public engine::Component {
    RF_OBJECT(UIToggleOffGraphic)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("offGraphic", offGraphic);
        v("toggle", toggle);
    }

    void Awake() override;
    // The toggle's state is read again; the value is not used.
    void OnToggleChanged(bool value);

    engine::Ref<engine::UiGraphic> offGraphic;
    engine::Ref<engine::UiToggle> toggle;
};

} // namespace Toolkit::UI
