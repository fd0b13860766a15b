#pragma once

#include "platform/scene/Component.h"

// Marks a section's end-sequence spot: the winning princess flies to its node, the losers are thrown
// away from it and the camera looks at it.
class EndCinematic : public engine::Component {
    RF_OBJECT(EndCinematic)
};
