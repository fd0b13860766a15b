#pragma once

#include <string>

#include "platform/anim/AnimationDriver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Toolkit {

// On the main camera: receives the camera triggers of effects (shakes, punches).
class FXCamAnimator : public engine::Component {
    RF_OBJECT(FXCamAnimator)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("animator", animator);
    }

    void Trigger(const std::string& trigger);

    engine::Ref<engine::AnimationDriver> animator; // the camera's
};

} // namespace Toolkit
