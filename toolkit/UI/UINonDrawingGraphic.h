#pragma once

#include "platform/ui/UiGraphic.h"

namespace Toolkit::UI {

// A graphic that catches touches over its rectangle with the ordinary hit test, without ever being
// drawn or rebuilt.
class UINonDrawingGraphic : public engine::UiGraphic {
    RF_OBJECT(UINonDrawingGraphic)

public:
    template <class V>
    void Fields(V& v) {
        engine::UiGraphic::Fields(v);
    }
};

} // namespace Toolkit::UI
