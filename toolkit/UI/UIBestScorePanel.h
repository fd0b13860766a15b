#pragma once

#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "toolkit/UI/UIIncrementableCounter.h"

namespace Toolkit::UI {

// Shows a best score at a given place.
class UIBestScorePanel : public engine::Component {
    RF_OBJECT(UIBestScorePanel)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("scoreCounter", scoreCounter);
    }

    // Moves the panel to the world position and shows the score at once.
    void Setup(engine::Vec3 position, int score);

    engine::Ref<UIIncrementableCounter> scoreCounter;
};

} // namespace Toolkit::UI
