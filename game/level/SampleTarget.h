#pragma once

#include "platform/scene/Component.h"

// A marker the core controller counts in the current section when a target is hit.
class SampleTarget : public engine::Component {
    RF_OBJECT(SampleTarget)
};
