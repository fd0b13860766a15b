/*
 * Moves a fill towards a target value and level, a little on each frame. Update settles the level
 * first and only then the value within it, and SetRawValue passes each new fill on to the
 * rectangle and the image. CurrentValue keeps the unclamped number; only what is shown is clamped.
 */
#include "toolkit/UI/UIIncrementableGauge.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIIncrementableGauge)

void UIIncrementableGauge::Awake() {
    currentLevel = 0;
    CurrentValue = 0;
    targetValue = 0;
    SetRawValue(0);
}

// At most one level step per frame; a target that is not a number leaves the fill alone.
void UIIncrementableGauge::Update() {
    if (currentLevel < targetLevel)
        LevelTransition(smoothLevelUp, +1, 1, 0);
    else if (currentLevel > targetLevel)
        LevelTransition(smoothLevelDown, -1, 0, 1);
    else if (targetValue > CurrentValue)
        IncValueToTarget(targetValue, incSpeed);
    else if (targetValue <= CurrentValue)
        IncValueToTarget(targetValue, decSpeed);
}

void UIIncrementableGauge::SetTargetValue(float value, int level) {
    if (value == targetValue && level == targetLevel) return;
    targetValue = engine::Mathf::Clamp01(value);
    targetLevel = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value) {
    // Value and level both match their targets afterwards, which leaves Update nothing to animate.
    targetValue = value;
    currentLevel = level;
    targetLevel = level;
    SetRawValue(value);
}

void UIIncrementableGauge::SetRawValue(float value) {
    CurrentValue = value;
    const float shown = engine::Mathf::Clamp01(value);
    if (gaugeRect.alive()) {
        const engine::Vec2 anchor = gaugeRect->anchorMax;
        gaugeRect->anchorMax = {x ? shown : anchor.x, y ? shown : anchor.y};
    }
    if (gaugeImage.alive()) gaugeImage->SetFillAmount(shown * imageMaxFillRatio);
}

void UIIncrementableGauge::SetColor(engine::Colour color) {
    if (gaugeImage.alive()) gaugeImage->colour = color;
}

bool UIIncrementableGauge::IncValueToTarget(float target, float speed) {
    const float sign = target - CurrentValue >= 0 ? 1.0f : -1.0f;
    const float next = CurrentValue + sign * engine::Time::Delta() * speed;
    // The test follows the direction of travel, so a long frame cannot overshoot: from 0.95
    // towards 1, a step of 0.1 gives 1.05 and is stored as 1.
    const bool reached = sign > 0 ? next >= target : next <= target;
    SetRawValue(reached ? target : next);
    return reached;
}

void UIIncrementableGauge::LevelTransition(bool smooth, int deltaLevel, float target, float afterValue) {
    if (!smooth) {
        currentLevel += deltaLevel;
        SetRawValue(targetValue);
        return;
    }
    // Going from level 0 at 0.8 to level 1 at 0.3, the fill runs to 1, the level becomes 1 and the
    // fill 0 in the same frame, and Update then raises it to 0.3 at incSpeed.
    if (!IncValueToTarget(target, levelincSpeed)) return;
    currentLevel += deltaLevel;
    SetRawValue(afterValue);
}

} // namespace Toolkit::UI
