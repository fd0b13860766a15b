#pragma once

#include "platform/scene/Component.h"

// Lines up the active children of its element along one axis, centred on it: left to right, or top to
// bottom when vertical, `spacing` canvas units apart. For lists whose entries are made at run time (the
// section markers, the debug panel's section buttons). The children keep their anchors; only their
// anchored position along the axis is set, after the frame's logic.
class UIStackLayout : public engine::Component {
    RF_OBJECT(UIStackLayout)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("vertical", vertical);
        v("spacing", spacing);
    }

    void LateUpdate() override;
    void Arrange();

    bool vertical = false;
    float spacing = 0; // canvas units between two children
};
