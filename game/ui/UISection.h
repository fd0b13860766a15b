#pragma once

#include <cstdint>

#include "platform/anim/AnimationDriver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/UI/TextWrapper.h"

// One marker of the section progress bar: its animator's bools "Current" and "Complete" give its look,
// and the markers at the ends show a level number.
class UISection : public engine::Component {
    RF_OBJECT(UISection)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("anim", anim);
        v("levelTxt", levelTxt);
        v("levelCont", levelCont);
    }

    // Shows the number (the part that shows it is activated first, so its text element is found).
    void SetLevel(const std::string& number);
    void Refresh(bool current, bool complete);
    void Setup() {}

    engine::Ref<engine::AnimationDriver> anim;
    engine::Ref<Toolkit::UI::TextWrapper> levelTxt;
    engine::Ref<engine::SceneObject> levelCont; // the part of the marker that shows a level number
};
