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

    // A runtime multiplier over the colour, owned by the control that drives this graphic (a button's
    // pressed or disabled look), so the authored colour stays as authored.
    Colour tint = Colour::White();

    Colour TintedColour() const {
        return {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a};
    }
};

} // namespace engine
