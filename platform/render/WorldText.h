#pragma once

#include <string>

#include "platform/core/Colour.h"
#include "platform/scene/Component.h"

namespace engine {

// A line of text placed in the world at its node, facing along the node's forward axis.
class WorldText : public Component {
    RF_OBJECT(WorldText)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("text", text);
        v("colour", colour);
        v("fontSize", fontSize);
    }

    std::string text;
    Colour colour = Colour::White();
    float fontSize = 1; // height of a line in world units, before the node's scale

    // Joins and leaves the renderer's list of what it draws.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
