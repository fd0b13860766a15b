#pragma once

#include <concepts>

#include "platform/core/Time.h"
#include "toolkit/FSM/StateBase.h"

namespace Toolkit::FSM {

// Holds the current state and when it was entered, on the game clock. Does nothing until the
// first SetState; its owner calls Update once per frame.
template <class StateType>
class FiniteStateMachine {
public:
    StateType* CurrentState() const { return currentState_; }

    // Leaves the current state, restamps the start time and enters the new one; nullptr is
    // ignored. The current state is assigned before the enter action runs, so a SetState from
    // inside that action leaves the state being entered and the machine ends in the last one set.
    void SetState(StateType* state) {
        static_assert(std::derived_from<StateType, StateBase<StateType>>);
        if (!state) return;
        if (currentState_) currentState_->Leave();
        currentStateStartTime_ = engine::Time::Now();
        currentState_ = state;
        state->Enter();
    }

    // Runs the current state's update action, then checks the automatic transition of whichever
    // state is current afterwards.
    void Update() {
        if (!currentState_) return;
        currentState_->Update();
        StateType* const next = currentState_->NextState();
        if (next && GetCurrentStateDuration() >= currentState_->MaxDuration()) SetState(next);
    }

    float GetCurrentStateDuration() const { return engine::Time::Now() - currentStateStartTime_; }

private:
    StateType* currentState_ = nullptr;
    float currentStateStartTime_ = 0; // s, game clock
};

} // namespace Toolkit::FSM
