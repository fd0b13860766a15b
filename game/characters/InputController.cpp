/*
 * Reads touch 0 once a frame and passes it on as at most one listener call. downValid carries an
 * accepted touch-down from frame to frame, and moves and releases go out only while it is set. The
 * listener is looked up at the moment of each call, so nothing here holds on to one.
 */
#include "game/characters/InputController.h"

#include "game/characters/IInputsListener.h"
#include "game/flow/CoreController.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/UI/UIUtils.h"

#include <initializer_list>

RF_OBJECT_IMPL(InputController)

namespace {

bool FirstTouchIs(std::initializer_list<engine::TouchPhase> phases) {
    if (engine::Input::TouchCount() == 0) return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    for (const engine::TouchPhase p : phases)
        if (p == phase) return true;
    return false;
}

} // namespace

InputController::InputController() : isInputBlocked(&Toolkit::UI::UIUtils::IsInputBlocked) {}

engine::Vec2 InputController::GetTouchPos() {
    return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Vec2{};
}

bool InputController::TouchDown() {
    return FirstTouchIs({engine::TouchPhase::Began});
}

bool InputController::TouchHold() {
    return FirstTouchIs({engine::TouchPhase::Moved, engine::TouchPhase::Stationary});
}

bool InputController::TouchUp() {
    return FirstTouchIs({engine::TouchPhase::Ended});
}

// The frame of the touch-down sends only InputDown. The UI is asked on touch-downs only.
void InputController::Update() {
    const engine::Vec2 pos = GetTouchPos();
    const engine::Vec3 screenPosition{pos.x, pos.y, 0};
    if (TouchDown() && !IsInputBlocked(pos)) {
        if (IInputsListener* listener = CurrentListener()) listener->InputDown(screenPosition);
        // Set even when no listener took the press, so a state that starts listening mid-touch
        // gets InputMove without an InputDown.
        downValid = true;
    } else if (downValid) {
        if (TouchHold()) {
            if (IInputsListener* listener = CurrentListener()) listener->InputMove(screenPosition);
        } else if (TouchUp()) {
            // The touch is over whether or not a listener is there to hear of it.
            downValid = false;
            if (IInputsListener* listener = CurrentListener()) listener->InputUp();
        }
    }
}

IInputsListener* InputController::CurrentListener() const {
    return core.alive() ? core->GetCurrentInputsListener() : nullptr;
}

bool InputController::IsInputBlocked(engine::Vec2 pos) const {
    // An empty function means not blocked; calling it would throw std::bad_function_call.
    return isInputBlocked && isInputBlocked(pos);
}
