/*
 * Places the node afresh each frame from the gauge's clamped value: 0.25 lands it a quarter of the
 * way along.
 */
#include "game/ui/PositionFromGauge.h"

#include "platform/core/Mathf.h"
#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(PositionFromGauge)

void PositionFromGauge::Update() {
    if (!counter.alive()) return;
    const float t = engine::Mathf::Clamp01(counter->CurrentValue);
    Node().SetLocalPosition(engine::Vec3::Lerp(positionMin, positionMax, t));
}
