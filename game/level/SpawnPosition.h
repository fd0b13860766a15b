#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// A place where a runner or a princess is put at warm-up; only its object's world placement is
// used. A drop zone refers to two of them.
class SpawnPosition : public engine::Component {
    RF_OBJECT(SpawnPosition)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("character", character);
        v("princess", princess);
    }

    // The runner (a Character) and the princess placed here; none while free.
    engine::Ref<engine::Component> character;
    engine::Ref<engine::Component> princess;
};
