#pragma once

#include "platform/scene/Component.h"

// Stops and restarts the game clock for content-bound signals, such as those of the pause controller:
// a paused game freezes where it is, and the frozen time never reaches physics or routines.
class TimeScaleSwitch : public engine::Component {
    RF_OBJECT(TimeScaleSwitch)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
    }
    template <class M>
    static void Methods(M& m) {
        m("Freeze", &TimeScaleSwitch::Freeze);
        m("Thaw", &TimeScaleSwitch::Thaw);
    }

    void Freeze();
    void Thaw();
    // A frozen clock does not outlive the switch that froze it.
    void OnDestroy() override;

private:
    bool frozen_ = false;
};
