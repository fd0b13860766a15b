#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Toolkit {

// Authoring aid: puts its node halfway between two others.
class PlaceBetween : public engine::Component {
    RF_OBJECT(PlaceBetween)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("obj1", obj1);
        v("obj2", obj2);
    }

    // Does nothing unless both ends are alive.
    void Place();

    template <class M>
    static void Methods(M& m) {
        m("Place", &PlaceBetween::Place);
    }

    engine::Ref<engine::SceneObject> obj1;
    engine::Ref<engine::SceneObject> obj2;
};

} // namespace Toolkit
