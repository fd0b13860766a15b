#pragma once

#include "game/characters/Character.h"
#include "game/characters/IInputsListener.h"
#include "game/characters/JoystickController.h"
#include "game/flow/CoreBehaviour.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Ref.h"

// The player's runner: the first touch steers it through the joystick, between Go and EndLevel.
// Screen right is world +x and screen up is world +z, whatever the camera's orientation.
class Player : public CoreBehaviour, public IInputsListener {
    RF_OBJECT(Player)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("character", character);
        v("joystickController", joystickController);
    }

    void Go() { active = true; }
    // The runner stops at the next physics step and ignores input until the next Go.
    void EndLevel();

    void InputDown(engine::Vec3 screenPosition) override;
    void InputMove(engine::Vec3 screenPosition) override;
    void InputUp() override;
    void InputCancel() override { InputUp(); }

    void Start() override;

    engine::Ref<Character> character;
    engine::Ref<JoystickController> joystickController;

    bool active = false; // obeys input

private:
    void RequestVelocity(engine::Vec3 velocity);
};
