#pragma once

#include "platform/core/Mathf.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

// A tinted rectangle, drawn filled up to its fill amount (gauges, progress bars).
class UiImage : public UiGraphic {
    RF_OBJECT(UiImage)

public:
    template <class V>
    void Fields(V& v) {
        UiGraphic::Fields(v);
        v("fillAmount", fillAmount_);
    }

    // 0..1; values outside are clamped.
    float FillAmount() const { return Mathf::Clamp01(fillAmount_); }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

private:
    float fillAmount_ = 1;
};

} // namespace engine
