#pragma once

#include "platform/core/Callback.h"

namespace Toolkit::FSM {

// A state of a FiniteStateMachine: three optional actions and an optional automatic transition.
// T is the concrete state type, derived from StateBase<T>. States are owned by whoever owns the
// machine and are reused every time they are entered.
template <class T>
class StateBase {
public:
    // Seconds in this state after which the machine moves to NextState.
    float MaxDuration() const { return maxDuration_; }
    // Target of the automatic transition; nullptr for none.
    T* NextState() const { return nextState_; }

    void SetAutoTransition(T* nextState, float duration) {
        maxDuration_ = duration;
        nextState_ = nextState;
    }

    void Enter() { startAction.Invoke(); }
    void Update() { updateAction.Invoke(); }
    void Leave() { leaveAction.Invoke(); }

    engine::Callback<> startAction;
    engine::Callback<> updateAction;
    engine::Callback<> leaveAction;

private:
    float maxDuration_ = 0;
    T* nextState_ = nullptr;
};

} // namespace Toolkit::FSM
