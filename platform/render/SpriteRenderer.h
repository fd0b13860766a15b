#pragma once

#include <string>

#include "platform/core/Colour.h"
#include "platform/core/Vec2.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace engine {

// A flat tinted image lying in the node's XY plane (team circles, drop-zone marks).
class SpriteRenderer : public Component {
    RF_OBJECT(SpriteRenderer)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("colour", colour);
        v("sprite", sprite);
        v("size", size);
    }

    Colour colour = Colour::White();
    Ref<Texture> sprite; // "@textures/Mark"; none for a plain round mark filling the size
    Vec2 size{1, 1};     // world units before the node's scale

    // Joins and leaves the renderer's list of what it draws.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
