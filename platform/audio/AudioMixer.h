#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/DefinitionAsset.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/scene/Ref.h"

namespace engine {

// A named handle on a group's level that code sets by name, in decibels.
struct ExposedParameter {
    std::string name;
    Ref<AudioMixerGroup> group;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("group", group);
    }
};

// The game's mixer: its groups (each asset names its parent) and the volume parameters it exposes.
//
//     { "type": "AudioMixer", "exposedParameters": [ { "name": "MusicVolume", "group": "@audio/mixer/Music" }
//     ] }
class AudioMixer : public DefinitionAsset {
    RF_OBJECT(AudioMixer)

public:
    template <class V>
    void Fields(V& v) {
        DefinitionAsset::Fields(v);
        v("exposedParameters", exposedParameters);
    }

    std::vector<ExposedParameter> exposedParameters;

    // Sets the level of the exposed parameter's group, in decibels (-80 and below is silence). False when
    // no parameter has that name.
    bool SetFloat(std::string_view name, float decibels);
    // The level in force; false (value untouched) when no parameter has that name.
    bool GetFloat(std::string_view name, float& decibels) const;
    // Back to the authored level.
    bool ClearFloat(std::string_view name);

    // Indexes exposedParameters by name; done on loading, and again by code that changes the list.
    void Index();
    void OnLoaded(const std::filesystem::path& contentRoot) override;

private:
    // Lets the map be searched with a string_view, without building a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    AudioMixerGroup* Find(std::string_view name) const;

    std::unordered_map<std::string, Ref<AudioMixerGroup>, NameHash, std::equal_to<>> byName_;
};

} // namespace engine
