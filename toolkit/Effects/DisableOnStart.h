#pragma once

#include "platform/scene/Component.h"

namespace Toolkit {

// Switches its own object off on its first frame: authored visible, hidden in play.
class DisableOnStart : public engine::Component {
    RF_OBJECT(DisableOnStart)

public:
    void Start() override;
};

} // namespace Toolkit
