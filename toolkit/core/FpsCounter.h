#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/UI/TextWrapper.h"

namespace Toolkit {

// A development display of the frame rate: frames counted over real time, shown as a whole number
// every refreshRate seconds. Hidden from the start unless startVisible; a hidden counter counts
// nothing until it is shown again.
class FpsCounter : public engine::Component {
    RF_OBJECT(FpsCounter)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("refreshRate", refreshRate);
        v("targetText", targetText);
        v("startVisible", startVisible);
    }
    template <class M>
    static void Methods(M& m) {
        m("ToggleVisibility", &FpsCounter::ToggleVisibility);
    }

    void Start() override;
    void Update() override;
    // Shows a hidden counter and hides a shown one.
    void ToggleVisibility();

    float refreshRate = 1; // s between two displays
    engine::Ref<UI::TextWrapper> targetText;
    bool startVisible = false;

    std::int32_t frameCount = 0; // frames of the current interval
    float accum = 0;             // unscaled s of the current interval
    std::string lastFpsValueStr; // the last value shown
};

} // namespace Toolkit
