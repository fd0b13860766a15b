#pragma once

#include <string>

#include "platform/ui/UiGraphic.h"

namespace engine {

// A plain text drawn in its rectangle.
class UiText : public UiGraphic {
    RF_OBJECT(UiText)

public:
    template <class V>
    void Fields(V& v) {
        UiGraphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
    }

    std::string text;
    float fontSize = 36; // height of a line in canvas units
};

} // namespace engine
