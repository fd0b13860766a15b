#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "toolkit/Effects/FX.h"

// What the player feels of the level's moments besides their sounds: a runner squashes a little as it
// picks food up, the camera shakes for a moment on a bump that involves the player, and confetti rains
// over a princess who wins the level for the player.
class GameFeedback : public engine::Component {
    RF_OBJECT(GameFeedback)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("confetti", confetti);
        v("bumpShake", bumpShake);
        v("pickUpTrigger", pickUpTrigger);
    }

    void Awake() override;

    engine::Ref<Toolkit::FX> confetti;    // played on the winning princess's body
    engine::Ref<Toolkit::FX> bumpShake;   // its camera trigger shakes the view
    std::string pickUpTrigger = "PickUp"; // fired on the runner's animation driver
};
