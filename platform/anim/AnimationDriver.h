#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

enum class AnimParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimParameterType> {
    static constexpr std::array<EnumEntry, 4> entries{
        {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}}};
};

// One declared parameter and the value it starts from (and returns to when the driver is disabled).
struct AnimParameter {
    std::string name;
    AnimParameterType type = AnimParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

// A parameter named by its text or by its id (the hash of the text). The text, when known, names the
// parameter in warnings.
struct AnimParameterKey {
    AnimParameterKey(int id_) : id(id_) {}
    AnimParameterKey(std::string_view name_);
    AnimParameterKey(const char* name_) : AnimParameterKey(std::string_view(name_)) {}
    AnimParameterKey(const std::string& name_) : AnimParameterKey(std::string_view(name_)) {}

    int id;
    std::string_view name;
};

// The animation state machine of a model: declared parameters set by name or by id, and named states
// started directly. Until controllers carry transitions, every set trigger is taken by the next
// animation update (this component's LateUpdate), which also records what fired and what started in
// that frame for the procedural animation and for tests. A parameter that is not declared is reported,
// never created: the model's content declares what it offers. Changes while the driver is not active
// are ignored with a warning, and disabling it returns every value to its default.
class AnimationDriver : public Component {
    RF_OBJECT(AnimationDriver)

public:
    template <class V>
    void Fields(V& v) {
        Component::Fields(v);
        v("controller", controller);
        v("defaultState", defaultState);
        v("parameters", parameters);
    }

    std::string controller;   // asset path of the animation controller; read by the renderer later
    std::string defaultState; // the state on start and after being disabled
    std::vector<AnimParameter> parameters;

    // CRC-32 (zlib polynomial) of the UTF-8 text read as a signed int: the same in every run and build.
    static int StringToHash(std::string_view name);

    // Declares a parameter from code; a name declared twice is reported and the first one kept.
    void AddParameter(std::string_view name, AnimParameterType type);
    bool HasParameter(AnimParameterKey key) const;

    void SetBool(AnimParameterKey key, bool value);
    bool GetBool(AnimParameterKey key) const;
    void SetFloat(AnimParameterKey key, float value);
    float GetFloat(AnimParameterKey key) const;
    void SetInteger(AnimParameterKey key, int value);
    int GetInteger(AnimParameterKey key) const;

    // A trigger stays set until an animation update takes it or it is reset; setting it twice before
    // that counts once.
    void SetTrigger(AnimParameterKey key);
    void ResetTrigger(AnimParameterKey key);
    bool IsTriggerSet(AnimParameterKey key) const;
    // How many times the trigger has been taken since the driver was created.
    int TriggerCount(AnimParameterKey key) const;

    // Starts the state at once, from its beginning.
    void Play(std::string_view stateName);
    const std::string& CurrentStateName() const { return currentState_; }
    int CurrentStateHash() const { return currentStateHash_; }

    // What the latest animation update did, as hashes in order: the triggers it took, and the states
    // started since the update before it.
    const std::vector<int>& ConsumedTriggersThisFrame() const { return consumedThisFrame_; }
    const std::vector<int>& StartedStatesThisFrame() const { return startedThisFrame_; }
    bool TriggerConsumedThisFrame(AnimParameterKey key) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Slot {
        AnimParameterType type = AnimParameterType::Trigger;
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false; // also a trigger's "set" flag
        int fired = 0;
        int hash = 0;
        std::size_t declaration = 0; // index in `parameters`
    };

    // The runtime slots follow the declarations: new ones are picked up on the next access.
    void Sync() const;
    void ResetValues();
    void StartState(std::string_view stateName);
    // The declared slot of that type, or nullptr after a warning; Writable also refuses while inactive.
    Slot* Writable(AnimParameterKey key, AnimParameterType type);
    Slot* Readable(AnimParameterKey key, AnimParameterType type) const;
    Slot* Find(int id) const;

    mutable std::vector<Slot> slots_;
    mutable std::unordered_map<int, std::size_t> byHash_;
    std::string currentState_;
    int currentStateHash_ = 0;
    std::vector<int> startedPending_;
    std::vector<int> consumedThisFrame_;
    std::vector<int> startedThisFrame_;
};

inline AnimParameterKey::AnimParameterKey(std::string_view name_)
    : id(AnimationDriver::StringToHash(name_)), name(name_) {}

} // namespace engine
