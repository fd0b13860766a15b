#pragma once

#include "game/flow/CoreController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Starts levels and records their results. For now it holds the link to the core controller and the
// restart request that development shortcuts set; the level flow and the saved results come next.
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
