#include "toolkit/core/AwayAudioSwitch.h"

#include "platform/audio/AudioListener.h"
#include "platform/scene/TypeInfoImpl.h"

namespace Toolkit {

RF_OBJECT_IMPL(AwayAudioSwitch)

void AwayAudioSwitch::Update() {
    const PauseController* pause = pauseController.TryGet();
    Hold(pause && (pause->Away() || pause->PausedWhileAway()));
}

void AwayAudioSwitch::OnDisable() {
    Hold(false);
}

// Only a change is written, so the master pause stays free for anyone else while nothing is held.
void AwayAudioSwitch::Hold(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    engine::AudioListener::pause = hold;
}

} // namespace Toolkit
