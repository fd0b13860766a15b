#pragma once

#include "game/flow/CoreDef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Placed on an ancestor of all game components: every CoreBehaviour below it reads this CoreDef.
class CoreDefProvider : public engine::Component {
    RF_OBJECT(CoreDefProvider)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("coreDef", coreDef);
    }

    engine::Ref<CoreDef> coreDef;
};
