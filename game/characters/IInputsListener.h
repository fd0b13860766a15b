#pragma once

#include "platform/core/Vec3.h"

// Receives the first touch of the screen. Screen positions are in pixels from the bottom-left
// corner, with z = 0.
class IInputsListener {
public:
    virtual ~IInputsListener() = default;

    virtual void InputDown(engine::Vec3 screenPosition) = 0;
    virtual void InputMove(engine::Vec3 screenPosition) = 0;
    virtual void InputUp() = 0;
    virtual void InputCancel() = 0;
};
