/*
 * Shifts the pitch of one sound's source and destroys the owning object once that source stops
 * playing, is gone, or the component is disabled.
 */
#include "toolkit/core/SFXInstance.h"

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/core/ComponentsUtils.h"

#include <cmath>
#include <cstddef>

namespace Toolkit {

RF_OBJECT_IMPL(SFXInstance)

namespace {
constexpr double kSemitoneFactor = 1.06;
} // namespace

void SFXInstance::RisingPitchShiftingSemiTone(int semitoneCount) {
    if (!audioSource.alive()) return;
    // Sets the pitch outright, so repeated calls do not add up; 12 semitones give about 2.01.
    audioSource->pitch = static_cast<float>(std::pow(kSemitoneFactor, semitoneCount));
}

void SFXInstance::RisingPitchShiftingScale(std::span<const int> scale, int count) {
    int semitones = 0;
    if (!scale.empty())
        for (int i = 0; i < count; ++i)
            semitones += scale[static_cast<std::size_t>(i) % scale.size()];
    // With majorScale, a count of 3 sums 2 + 2 + 1 = 5 semitones, a pitch of about 1.34; an empty
    // scale or a count of 0 or less gives pitch 1.
    RisingPitchShiftingSemiTone(semitones);
}

void SFXInstance::Awake() {
    ComponentsUtils::GetRequiredComponent(*this, audioSource);
}

void SFXInstance::Update() {
    if (autoDestroyOnEnd && (!audioSource.alive() || !audioSource->IsPlaying()))
        engine::Scene::Destroy(GetSceneObject());
}

// A sound whose parent object is deactivated therefore ends at once.
void SFXInstance::OnDisable() {
    if (autoDestroyOnEnd) engine::Scene::Destroy(GetSceneObject());
}

} // namespace Toolkit
