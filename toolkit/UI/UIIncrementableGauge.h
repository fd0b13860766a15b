#pragma once

#include "platform/core/Colour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace Toolkit::UI {

// Not read by the gauge, whose axes are chosen with x and y.
enum class GaugeDirection { HORIZONTAL = 0, VERTICAL = 1 };

// A fill level between 0 and 1 that moves towards its target at a fixed speed (scaled time), with
// whole levels that wrap the fill: rising past a level fills to full and starts again from empty.
class UIIncrementableGauge : public engine::Component {
    RF_OBJECT(UIIncrementableGauge)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("incSpeed", incSpeed);
        v("decSpeed", decSpeed);
        v("levelincSpeed", levelincSpeed);
        v("gaugeRect", gaugeRect);
        v("gaugeImage", gaugeImage);
        v("imageMaxFillRatio", imageMaxFillRatio);
        v("x", x);
        v("y", y);
        v("smoothLevelUp", smoothLevelUp);
        v("smoothLevelDown", smoothLevelDown);
    }

    void Awake() override;
    void Update() override;

    // The target is clamped to 0..1; the fill gets there at its own speed.
    void SetTargetValue(float value, int level);
    // Jumps to the level and value at once; the value is stored unclamped and shown clamped.
    void QuickResetToLevel(int level, float value);
    void SetRawValue(float value);
    void SetColor(engine::Colour color);
    // One frame's move towards target; true once it is there.
    bool IncValueToTarget(float target, float speed);
    void LevelTransition(bool smooth, int deltaLevel, float target, float afterValue);

    float incSpeed = 1;                      // fill per second when rising
    float decSpeed = 1;                      // fill per second when falling
    float levelincSpeed = 1;                 // fill per second during a smooth change of level
    engine::Ref<engine::UiRect> gaugeRect;   // optional; its maximum anchor follows the fill
    engine::Ref<engine::UiImage> gaugeImage; // optional; its fill amount follows the fill
    float imageMaxFillRatio = 1;             // fill amount of gaugeImage when the gauge is full
    bool x = false;                          // drive the x of gaugeRect's maximum anchor
    bool y = false;                          // drive the y of gaugeRect's maximum anchor
    bool smoothLevelUp = false;              // a level increase runs the fill up to full first
    bool smoothLevelDown = false;            // a level decrease runs the fill down to empty first

    int currentLevel = 0;
    int targetLevel = 0;
    float CurrentValue = 0; // as last set; may lie outside 0..1, shown clamped
    float targetValue = 0;
};

} // namespace Toolkit::UI
