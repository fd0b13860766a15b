#pragma once

#include <functional>

#include "platform/scene/Component.h"

// Runs the session's per-frame work inside the frame's Update, where a player's button press lands,
// so that whatever it destroys is gone before the next physics step.
class SessionDriver : public engine::Component {
    RF_OBJECT(SessionDriver)

public:
    std::function<void()> onUpdate;

    void Update() override {
        if (onUpdate) onUpdate();
    }
};
