/*
 * Counts a displayed whole number towards a target. SetTargetValue records the time and the number
 * shown at the change, and Update works out each frame's number from those two, so a change in
 * mid-count carries on from what is on screen. Counting stops once the current and target values
 * are equal.
 */
#include "toolkit/UI/UIIncrementableCounter.h"

#include "platform/core/Format.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/UI/TextWrapper.h"

namespace Toolkit::UI {

RF_OBJECT_IMPL(UIIncrementableCounter)

std::function<std::string(const std::string&)> UIIncrementableCounter::localize = [](const std::string&) {
    return std::string("#####");
};

void UIIncrementableCounter::Init(std::int64_t value) {
    SetCurrentValue(value);
    targetValue = value;
}

void UIIncrementableCounter::SetTargetValue(std::int64_t value) {
    if (value == targetValue) return;
    if (animator.alive() && animator->GetSceneObject().activeSelf()) {
        // The direction is judged against the old target, not the number shown: at 40 on the way
        // to 100, a new target of 60 pulses "Decrement" although the number goes on rising.
        if (value > targetValue) {
            animator->ResetTrigger("Decrement");
            animator->SetTrigger("Increment");
        } else {
            animator->ResetTrigger("Increment");
            animator->SetTrigger("Decrement");
        }
    }
    targetValue = value;
    lastTargetChangeTime = engine::Time::UnscaledNow();
    lastTargetChangeValue = currentValue_;
}

void UIIncrementableCounter::SetCurrentValue(std::int64_t value) {
    // If this differs from the target, Update moves it again; once the last count's time is over,
    // the next Update puts the target back.
    currentValue_ = value;
    const std::string shown = BuildText(value);
    if (text.alive()) text->SetText(shown);
}

void UIIncrementableCounter::ShowDigits(const std::string& digits) {
    // currentValue_ is not touched, so a running count writes over this text at its next step.
    const std::string shown =
        strFormat.empty() ? digits : engine::Format(localized ? localize(strFormat) : strFormat, digits);
    if (text.alive()) text->SetText(shown);
}

// The count interpolates in floats and truncates towards zero, rebuilding the text on every frame of it.
void UIIncrementableCounter::Update() {
    if (targetValue == currentValue_) return;
    const float elapsed = engine::Time::UnscaledNow() - lastTargetChangeTime;
    // Ends on the integer target itself, so float rounding of large numbers does not remain. It
    // also catches an incDuration of 0 before the division below.
    if (elapsed >= delay + incDuration) {
        SetCurrentValue(targetValue);
    } else if (elapsed >= delay) {
        // From 10 to 20 over 0.1 s, 0.05 s after the delay gives t = 0.5 and shows 15.
        const float t = engine::Mathf::Clamp01((elapsed - delay) / incDuration);
        const float value = engine::Mathf::Lerp(static_cast<float>(lastTargetChangeValue),
                                                static_cast<float>(targetValue), t);
        SetCurrentValue(static_cast<std::int64_t>(value));
    }
}

// A format that does not fit one argument throws, as the engine's formatting does; the frame loop
// logs it.
std::string UIIncrementableCounter::BuildText(std::int64_t value) const {
    if (strFormat.empty()) return std::to_string(value);
    return engine::Format(localized ? localize(strFormat) : strFormat, value);
}

} // namespace Toolkit::UI
