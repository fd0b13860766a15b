#pragma once

#include "platform/ui/UiGraphic.h"

namespace Toolkit::UI {

// An invisible graphic that catches every touch over its rectangle: it draws nothing and takes every
// point the event system submits to it as a hit.
class UITouchable : public engine::UiGraphic {
    RF_OBJECT(UITouchable)

public:
    template <class V>
    void Fields(V& v) {
        engine::UiGraphic::Fields(v);
    }
};

} // namespace Toolkit::UI
