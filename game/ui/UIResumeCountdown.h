#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/UI/TextWrapper.h"
#include "toolkit/core/PauseController.h"

// The resume countdown on the in-game screen: while the pause controller counts down, the dial is
// shown with the whole seconds left (3, 2, 1); otherwise it is hidden.
class UIResumeCountdown : public engine::Component {
    RF_OBJECT(UIResumeCountdown)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("pauseController", pauseController);
        v("dial", dial);
        v("number", number);
    }

    void Start() override;
    void Update() override;

    engine::Ref<Toolkit::PauseController> pauseController;
    engine::Ref<engine::SceneObject> dial;        // shown during the countdown
    engine::Ref<Toolkit::UI::TextWrapper> number; // the seconds left

    // The number shown for the time left: its whole seconds rounded up, at least 1.
    static int SecondsShown(float remaining);

private:
    int shown_ = 0; // 0: hidden
};
