#pragma once

#include "platform/core/Colour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace engine {

// The base of the controls a touch can operate. A control reacts only while it is interactable and
// every group above it is; it tints its target graphic (its own object's graphic unless set) by its
// state, after the frame's logic has run.
class UiSelectable : public Component, public UiPointerHandler {
    RF_OBJECT(UiSelectable)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
        v("normalColour", normalColour);
        v("pressedColour", pressedColour);
        v("disabledColour", disabledColour);
    }

    bool interactable = true;
    Ref<UiGraphic> targetGraphic;
    Colour normalColour = Colour::White();
    Colour pressedColour{0.78f, 0.78f, 0.78f, 1};
    Colour disabledColour{0.78f, 0.78f, 0.78f, 0.5f};

    // Active, enabled, interactable, and no group above it says otherwise.
    bool IsInteractable() const;
    // A touch went down on it and has not lifted yet.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const UiPointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const UiPointerEvent&) override { pressed_ = false; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

} // namespace engine
