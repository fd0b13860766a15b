#pragma once

#include "game/flow/CoreController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Starts levels and records their results.
class AppController : public engine::Component {
    RF_OBJECT(AppController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("coreController", coreController);
    }

    engine::Ref<CoreController> coreController;
    bool needRestart = false; // restarts play on its next frame
};
