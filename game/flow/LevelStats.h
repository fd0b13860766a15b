#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CoreController;

// What the player did in the level being played, for the end screens: the burgers the player's runner
// delivered to its princess (landed ones, eaten or not). Counted from the level's events, from zero at
// every warm-up.
class LevelStats : public engine::Component {
    RF_OBJECT(LevelStats)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("core", core);
    }

    void Awake() override;

    int Delivered() const { return delivered_; }

    engine::Ref<CoreController> core;

private:
    int delivered_ = 0;
};
