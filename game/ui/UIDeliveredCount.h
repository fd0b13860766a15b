#pragma once

#include "game/flow/LevelStats.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "toolkit/UI/UIIncrementableCounter.h"

// An end screen's count of the burgers the player delivered in the level, counting up from zero each
// time the screen shows.
class UIDeliveredCount : public engine::Component {
    RF_OBJECT(UIDeliveredCount)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("counter", counter);
        v("stats", stats);
    }

    void OnEnable() override;

    engine::Ref<Toolkit::UI::UIIncrementableCounter> counter;
    engine::Ref<LevelStats> stats;
};
