#pragma once

#include <string>

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "toolkit/Localization/LocalizedText.h"

class CoreController;

// Teaches the first level until the player's first delivery: a one-line hint that follows the step
// (drag to run, pick up burgers, bring them to the princess) and, while the player has yet to run, a
// hand that shows the drag, under the finger once it is down. Once the first level is cleared, the
// preference store remembers it and the lessons never show again. The game's rules stay as they are:
// this component alone decides when the hand shows.
class UIOnboarding : public engine::Component {
    RF_OBJECT(UIOnboarding)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("hint", hint);
        v("hintPanel", hintPanel);
        v("hand", hand);
        v("dragKey", dragKey);
        v("pickUpKey", pickUpKey);
        v("deliverKey", deliverKey);
        v("preferenceKey", preferenceKey);
        v("demoFrom", demoFrom);
        v("demoTo", demoTo);
        v("demoPeriod", demoPeriod);
    }

    enum class Step { None, Drag, PickUp, Deliver };

    void Start() override;
    void Update() override;

    Step CurrentStep() const { return step_; }

    engine::Ref<Toolkit::Localization::LocalizedText> hint;
    engine::Ref<engine::SceneObject> hintPanel; // shown with a hint
    engine::Ref<engine::SceneObject> hand;      // placed in screen pixels, like a finger
    std::string dragKey = "HINT_DRAG";
    std::string pickUpKey = "HINT_PICK_UP";
    std::string deliverKey = "HINT_DELIVER";
    std::string preferenceKey = "ONBOARDING_DONE";
    // The demonstrated drag, as shares of the screen from its bottom-left corner, and its period.
    engine::Vec2 demoFrom{0.5f, 0.3f};
    engine::Vec2 demoTo{0.5f, 0.45f};
    float demoPeriod = 1.6f;

private:
    bool Bind();
    Step Decide();
    void Show(Step step);
    void PlaceHand(float now);

    engine::Ref<CoreController> core_;
    Step step_ = Step::None;
    bool ran_ = false;       // the player has run this level
    bool delivered_ = false; // the player has delivered this level
};
