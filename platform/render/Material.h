#pragma once

#include "platform/assets/DefinitionAsset.h"
#include "platform/core/Colour.h"
#include "platform/render/Texture.h"
#include "platform/scene/Ref.h"

namespace engine {

// How a surface looks: a tint and an optional texture. Loaded from content/materials and shared by
// every renderer that points at it.
class Material : public DefinitionAsset {
    RF_OBJECT(Material)

public:
    template <class V>
    void Fields(V& v) {
        DefinitionAsset::Fields(v);
        v("colour", colour);
        v("texture", texture);
    }

    Colour colour = Colour::White();
    Ref<Texture> texture; // "@textures/Crate"; none for a plain colour
};

} // namespace engine
