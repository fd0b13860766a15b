#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/anim/AnimationDriver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Toolkit::UI {

class TextWrapper;

// A whole number that counts from its old value to a new target: after `delay`, linearly over
// `incDuration`, on the unscaled clock (it counts while the game's time is stopped). Increases and
// decreases pulse the animator's "Increment" and "Decrement" triggers. The number is written through a
// composite format ({0} is the number), or a localisation key of one, or in plain decimal.
class UIIncrementableCounter : public engine::Component {
    RF_OBJECT(UIIncrementableCounter)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("delay", delay);
        v("incDuration", incDuration);
        v("animator", animator);
        v("text", text);
        v("localized", localized);
        v("strFormat", strFormat);
    }

    // Shows the value at once: no trigger, no count.
    void Init(std::int64_t value);
    // Starts a count to the value, unless it is already the target.
    void SetTargetValue(std::int64_t value);
    // Shows the value now, without touching the target.
    void SetCurrentValue(std::int64_t value);
    std::int64_t currentValue() const { return currentValue_; }
    // Shows a number given as its digits, through the format, when it lies beyond the counter's
    // range; the values and any count stay as they are.
    void ShowDigits(const std::string& digits);

    void Update() override;

    // The format text that a localisation key stands for in the current locale. Installed by the
    // localisation service; until then every key reads as the text of a missing locale.
    static std::function<std::string(const std::string& key)> localize;

    float delay = 0;                               // s after a target change before the count starts
    float incDuration = 0.1f;                      // s from the old to the new value
    engine::Ref<engine::AnimationDriver> animator; // optional; "Increment" and "Decrement"
    engine::Ref<TextWrapper> text;                 // optional; where the number is written
    bool localized = false;                        // strFormat is a localisation key
    std::string strFormat;                         // {0} is the number; empty: plain decimal

    std::int64_t targetValue = 0;
    float lastTargetChangeTime = 0;         // unscaled clock time of the last target change
    std::int64_t lastTargetChangeValue = 0; // the value shown then: where the count starts

private:
    std::string BuildText(std::int64_t value) const;

    std::int64_t currentValue_ = 0;
};

} // namespace Toolkit::UI
