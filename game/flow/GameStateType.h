#pragma once

#include <functional>

#include "game/characters/IInputsListener.h"
#include "toolkit/FSM/StateBase.h"

// A state of the game flow: also names who receives touch input while it is current.
class GameStateType : public Toolkit::FSM::StateBase<GameStateType> {
public:
    // Empty, or returning nullptr: nobody receives touch input.
    std::function<IInputsListener*()> getInputsListenerFunc;
};
