#pragma once

#include "game/flow/CoreDef.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Shows an animated hand under the finger while it is down, when the game definition asks for it
// (showHumanHand): the hand's node follows the first touch and its animator's bool "IsVisible" follows
// the press.
class UIDisplayOnTouch : public engine::Component {
    RF_OBJECT(UIDisplayOnTouch)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("CoreDef", CoreDef);
        v("humanHandAnim", humanHandAnim);
    }

    void Start() override;
    void Update() override;

    engine::Ref<::CoreDef> CoreDef;
    engine::Ref<engine::AnimationDriver> humanHandAnim; // on the hand's own node
    bool isShown = false;

private:
    void SetVisible(bool visible);
};
