#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "toolkit/UI/UIIncrementableGauge.h"

// Moves its node between two local positions by the shown value of a gauge (the princess's body
// rises as her food gauge fills).
class PositionFromGauge : public engine::Component {
    RF_OBJECT(PositionFromGauge)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("counter", counter);
        v("positionMin", positionMin);
        v("positionMax", positionMax);
    }

    void Update() override;

    engine::Ref<Toolkit::UI::UIIncrementableGauge> counter;
    engine::Vec3 positionMin; // local, at an empty gauge
    engine::Vec3 positionMax; // local, at a full gauge
};
