/*
 * Resolves exposed parameter names to mixer groups through a map built by Index. Levels are stored
 * in the group, not here, so two names for one group change the same level.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(AudioMixer)

void AudioMixer::Index() {
    // Cleared first, so that indexing again drops names no longer in the list.
    byName_.clear();
    for (const ExposedParameter& p : exposedParameters) {
        if (!p.group.alive()) {
            Debug::LogError("The exposed parameter \"" + p.name + "\" of " + GetName() + " has no group");
            continue;
        }
        // emplace leaves an existing entry alone, which is how the first of two equal names wins.
        if (!byName_.emplace(p.name, p.group).second)
            Debug::LogError("The mixer " + GetName() + " exposes \"" + p.name +
                            "\" twice; the first is kept");
    }
}

void AudioMixer::OnLoaded(const std::filesystem::path&) {
    Index();
}

AudioMixerGroup* AudioMixer::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    // The group may be gone since indexing; callers then treat a null like an unknown name.
    return it == byName_.end() ? nullptr : it->second.TryGet();
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    AudioMixerGroup* group = Find(name);
    if (!group) return false;
    group->SetVolume(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const AudioMixerGroup* group = Find(name);
    if (!group) return false;
    decibels = group->Volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    AudioMixerGroup* group = Find(name);
    if (!group) return false;
    group->ClearVolume();
    return true;
}

} // namespace engine
