#pragma once

#include "game/flow/CoreDef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Base of the game components that read the game's rules. Each derived class declares its own
// type information and calls CoreBehaviour::Fields first in its field list.
class CoreBehaviour : public engine::Component {
public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("coreDef", coreDef);
    }

    // The cached CoreDef while it is alive; otherwise the one of the nearest CoreDefProvider on this
    // object or an ancestor, cached even when empty. Throws std::runtime_error when there is no
    // provider, which abandons the operation that asked.
    engine::Ref<CoreDef> GetCoreDef() const;

    // A cache, which may also be set in the editor.
    mutable engine::Ref<CoreDef> coreDef;
};
