#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace engine {

// Runs a callback set by code in the frame's Update, where a script's or a player's action lands:
// whatever it destroys is gone at the end of the frame, before the next physics step. For tools and
// tests that drive the game from outside.
class UpdateHook : public Component {
    RF_OBJECT(UpdateHook)

public:
    std::function<void()> onUpdate;

    void Update() override {
        if (onUpdate) onUpdate();
    }
};

} // namespace engine
