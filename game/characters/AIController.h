#pragma once

#include <vector>

#include "game/characters/AI.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The level's computer runners, for the core controller to start together.
class AIController : public engine::Component {
    RF_OBJECT(AIController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
    }

    void InitLevel(const std::vector<engine::Ref<AI>>& allAIs);
    // Starts every AI of the list, in order.
    void AllAIsGo();
    // Nothing to forget between levels: the core controller replaces the list.
    void Reset();

    std::vector<engine::Ref<AI>> AllAIs;
};
