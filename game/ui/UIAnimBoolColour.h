#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationDriver.h"
#include "platform/core/Colour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiGraphic.h"

// Gives UI graphics the look of one bool of an animator: onColour while it is true, offColour otherwise
// (a transparent offColour hides them). The screens' markers and the touch hand are drawn this way.
class UIAnimBoolColour : public engine::Component {
    RF_OBJECT(UIAnimBoolColour)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("animator", animator);
        v("parameter", parameter);
        v("graphics", graphics);
        v("onColour", onColour);
        v("offColour", offColour);
    }

    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::AnimationDriver> animator;
    std::string parameter; // a bool the animator declares
    std::vector<engine::Ref<engine::UiGraphic>> graphics;
    engine::Colour onColour = engine::Colour::White();
    engine::Colour offColour = engine::Colour::White();

private:
    int hash_ = 0;
    bool declared_ = false;
};
