#pragma once

#include "platform/scene/Signal.h"
#include "platform/ui/UiSelectable.h"

namespace engine {

// A control that raises onClick when a touch goes down and lifts on it while it is interactable.
// Touches over a button do not reach the game.
class UiButton : public UiSelectable, public UiBlocksInput {
    RF_OBJECT(UiButton)

public:
    template <class V>
    void Fields(V& v) {
        UiSelectable::Fields(v);
        v("onClick", onClick);
    }

    Signal<> onClick;

    void OnPointerClick(const UiPointerEvent&) override;
};

} // namespace engine
