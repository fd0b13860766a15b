#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiPointerHandler.h"

namespace Toolkit::UI {

// Marks a UI element that keeps the touches over it from the game, as a button does
// (UIUtils::IsInputBlocked). No behaviour of its own.
class UIInputBlocker : public engine::Component, public engine::UiBlocksInput {
    RF_OBJECT(UIInputBlocker)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
    }
};

} // namespace Toolkit::UI
