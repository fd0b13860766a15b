#pragma once

#include "platform/scene/Component.h"

namespace engine {

// The ears of the scene and the master switch of its sound: nothing is heard unless an audio listener
// is active and enabled. Its process-wide level and pause apply on top of every mixer group.
class AudioListener : public Component {
    RF_OBJECT(AudioListener)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
    }

    static inline float volume = 1;   // 0 to 1, the level of everything heard
    static inline bool pause = false; // true: every sound holds where it is, in silence

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine
