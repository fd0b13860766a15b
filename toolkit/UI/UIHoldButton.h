#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/ui/UiPointerHandler.h"

namespace Toolkit::UI {

// A button that fires once it has been held down for longer than holdDuration of game time: one press
// raises onHold at most once, and letting go earlier raises nothing. While the game's time is stopped
// a hold never completes.
class UIHoldButton : public engine::Component, public engine::UiPointerHandler {
    RF_OBJECT(UIHoldButton)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("holdDuration", holdDuration);
        v("onHold", onHold);
    }

    void OnPointerDown(const engine::UiPointerEvent& event) override;
    void OnPointerUp(const engine::UiPointerEvent& event) override;
    void Update() override;

    float holdDuration = 0; // s of game time
    engine::Signal<> onHold;
    float holdTime = -1; // game clock time of the press; -1 while not held
};

} // namespace Toolkit::UI
