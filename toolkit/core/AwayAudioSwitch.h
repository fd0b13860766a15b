#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"
#include "toolkit/core/PauseController.h"

namespace Toolkit {

// Holds every sound (the audio listener's master pause) while the application is away, and, when
// leaving paused the game, until the game resumes after its countdown: a minimised game is silent and
// its music goes on from where it stopped together with the play.
class AwayAudioSwitch : public engine::Component {
    RF_OBJECT(AwayAudioSwitch)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("pauseController", pauseController);
    }

    void Update() override;
    void OnDisable() override;

    engine::Ref<PauseController> pauseController;

    bool Holding() const { return holding_; }

private:
    void Hold(bool hold);

    bool holding_ = false;
};

} // namespace Toolkit
