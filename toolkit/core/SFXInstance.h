#pragma once

#include <array>
#include <span>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Toolkit {

// The player object of one sound effect. It lives until its sound has ended (tested every frame) or
// its object is disabled, then destroys its object; such players are never pooled.
class SFXInstance : public engine::Component {
    RF_OBJECT(SFXInstance)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("autoDestroyOnEnd", autoDestroyOnEnd);
        v("audioSource", audioSource);
    }

    bool autoDestroyOnEnd = true;
    engine::Ref<engine::AudioSource> audioSource; // found on the own object at creation

    // Semitone steps of rising patterns for RisingPitchShiftingScale, shared by every player.
    static constexpr std::array<int, 7> majorScale{2, 2, 1, 2, 2, 2, 1};
    static constexpr std::array<int, 14> majorScaleMirrored{2, 2, 1, 2, 2, 2, 1, -1, -2, -2, -2, -1, -2, -2};
    static constexpr std::array<int, 7> majorScaleLoop{2, 2, 1, 2, 2, 2, -13};
    static constexpr std::array<int, 10> test{2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

    // pitch = 1.06 ^ semitoneCount. The factor is 1.06 exactly, a little flatter than a tempered semitone.
    void RisingPitchShiftingSemiTone(int semitoneCount);
    // Shifts by the sum of the first `count` steps of the pattern, wrapping round it: passing the number
    // of notes already played gives the next note of a rising scale.
    void RisingPitchShiftingScale(std::span<const int> scale, int count);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

} // namespace Toolkit
