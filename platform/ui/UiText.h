#pragma once

#include "platform/ui/UiTextBase.h"

namespace engine {

// A plain text drawn in its rectangle: every character in the element's own style.
class UiText : public UiTextBase {
    RF_OBJECT(UiText)

public:
    template <class V>
    void Fields(V& v) {
        UiTextBase::Fields(v);
    }
};

} // namespace engine
