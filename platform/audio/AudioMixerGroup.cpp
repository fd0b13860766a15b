#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/Decibels.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(AudioMixerGroup)

namespace {
// A chain deeper than this is a cycle of parents in the content; its far end is ignored.
constexpr int kMaxDepth = 16;
} // namespace

float AudioMixerGroup::Gain() const {
    return Decibels::ToGain(Volume());
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = Gain();
    const AudioMixerGroup* group = parent.TryGet();
    for (int depth = 0; group && depth < kMaxDepth; ++depth) {
        gain *= group->Gain();
        group = group->parent.TryGet();
    }
    return gain;
}

} // namespace engine
