#pragma once

#include "platform/core/Colour.h"
#include "platform/scene/Component.h"

namespace engine {

// Something drawn in its object's UiRect. As a raycast target it catches the touches over its
// rectangle, drawn or transparent alike; on its own it draws nothing.
class UiGraphic : public Component {
    RF_OBJECT(UiGraphic)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("colour", colour);
        v("raycastTarget", raycastTarget);
    }

    Colour colour = Colour::White();
    bool raycastTarget = true;
};

} // namespace engine
