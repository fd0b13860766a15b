#pragma once

#include <optional>

#include "platform/assets/DefinitionAsset.h"
#include "platform/scene/Ref.h"

namespace engine {

// A bus of the mixer that sources are routed to. Its level, in decibels, multiplies with the levels of
// its parents up to the master group. The authored level is where it starts; the mixer's exposed
// parameters change it at run time.
class AudioMixerGroup : public DefinitionAsset {
    RF_OBJECT(AudioMixerGroup)

public:
    template <class V>
    void Fields(V& v) {
        DefinitionAsset::Fields(v);
        v("parent", parent);
        v("volume", volume);
    }

    Ref<AudioMixerGroup> parent; // none for the master group
    float volume = 0;            // dB, authored level

    // The level in force: the one set at run time, or the authored one.
    float Volume() const { return level_.value_or(volume); }
    void SetVolume(float decibels) { level_ = decibels; }
    void ClearVolume() { level_.reset(); }

    // Linear gain of this group alone, and of the whole chain up to its master.
    float Gain() const;
    float EffectiveGain() const;

private:
    std::optional<float> level_;
};

} // namespace engine
