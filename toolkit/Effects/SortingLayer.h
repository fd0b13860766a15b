#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace Toolkit {

// The render order of the mesh on its own object: a named layer and an order within it, handed to the
// mesh renderer when this component wakes and at every edit through the setters.
class SortingLayer : public engine::Component {
    RF_OBJECT(SortingLayer)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("SortingLayerName", SortingLayerName);
        v("SortingOrder", SortingOrder);
    }

    void Awake() override { Apply(); }
    void Apply();
    // Edits: the renderer gets the new value at once.
    void SetSortingLayerName(std::string name);
    void SetSortingOrder(int order);

    std::string SortingLayerName = "Default";
    int SortingOrder = 0;
};

} // namespace Toolkit
