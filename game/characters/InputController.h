#pragma once

#include <functional>

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CoreController;
class IInputsListener;

// Turns the first touch into down, move and up calls on whoever the current game state says receives
// input. A touch that starts on a button is ignored from beginning to end; one accepted outside the
// UI keeps steering when the finger slides over a button.
class InputController : public engine::Component {
    RF_OBJECT(InputController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("core", core);
    }

    // Position of the first touch in screen pixels; zero when no finger touches.
    static engine::Vec2 GetTouchPos();
    // Phases of the first touch; none of them is true for a cancelled touch or without a touch.
    static bool TouchDown();
    static bool TouchHold();
    static bool TouchUp();

    InputController();

    void Update() override;

    // Whether a touch-down at this screen point lies on a button or on input-blocking UI: the UI's own
    // answer (UIUtils::IsInputBlocked) unless the one who set this controller up gives another (tests).
    // Runtime only: a clone asks the UI again.
    std::function<bool(engine::Vec2)> isInputBlocked;

    engine::Ref<CoreController> core;

    bool downValid = false; // a touch-down was accepted and its release has not been seen yet

private:
    // Asked afresh at every call: a change of game state mid-touch sends the rest to the new listener.
    IInputsListener* CurrentListener() const;
    bool IsInputBlocked(engine::Vec2 pos) const;
};
