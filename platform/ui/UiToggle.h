#pragma once

#include "platform/scene/Signal.h"
#include "platform/ui/UiSelectable.h"

namespace engine {

// An on/off control: a click while interactable flips it. Its graphic (the check mark) is enabled
// exactly while it is on. A change of state raises onValueChanged with the new state; setting the
// state it already has raises nothing.
class UiToggle : public UiSelectable {
    RF_OBJECT(UiToggle)

public:
    template <class V>
    void Fields(V& v) {
        UiSelectable::Fields(v);
        v("isOn", isOn_);
        v("graphic", graphic);
        v("onValueChanged", onValueChanged);
    }

    Ref<UiGraphic> graphic;
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the state and its graphic without raising onValueChanged (set-up from saved settings).
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const UiPointerEvent&) override;
    void Awake() override;

private:
    void ShowGraphic() const;

    bool isOn_ = true;
};

} // namespace engine
