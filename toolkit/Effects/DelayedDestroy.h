#pragma once

#include "platform/scene/Component.h"
#include "toolkit/Pooling/PooledObjectListener.h"

namespace Toolkit {

// Gives its object a lifetime: once `delay` has run out the object goes back to its pool (or is
// destroyed when it is not pooled). Handing the pooled object out again re-arms the timer.
class DelayedDestroy : public engine::Component, public Pooling::PooledObjectListener {
    RF_OBJECT(DelayedDestroy)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("delay", delay);
        v("unscaledTime", unscaledTime);
    }

    void Start() override;
    void Update() override;
    void OnRelease() override {}
    void OnReset() override;

    float delay = 0;           // s, lifetime of the object
    bool unscaledTime = false; // true: real time, whatever the game's time scale
    float remainingDelay = 0;  // s left
};

} // namespace Toolkit
