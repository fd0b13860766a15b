#pragma once

#include "platform/scene/Component.h"

namespace Toolkit {

// A billboard: its node takes the main camera's world rotation every frame.
class FacingCamera : public engine::Component {
    RF_OBJECT(FacingCamera)

public:
    void Update() override;
};

} // namespace Toolkit
