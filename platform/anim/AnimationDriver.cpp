/*
 * Keeps an animator's parameter values and the name of its current state. Declarations live in
 * parameters, live values in slots_, and byHash_ leads from a name's hash to its slot. Typed
 * getters and setters go through Readable or Writable, which first take in new declarations and
 * then check name and type. LateUpdate consumes the set triggers and publishes the started states,
 * and those records stand until the next update or until the driver is disabled.
 */
#include "platform/anim/AnimationDriver.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeInfoImpl.h"

#include <algorithm>
#include <cstdint>

namespace engine {

RF_OBJECT_IMPL(AnimationDriver)

namespace {

// The usual table for reflected CRC-32, one entry per byte value. For 128, seven shifts bring the
// bit down to 1 and the eighth yields the polynomial itself.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Relies on the entries standing in the order of the enumerators, counted from zero, and on each
// name being null-terminated.
const char* TypeName(AnimParameterType type) {
    return EnumNames<AnimParameterType>::entries[static_cast<std::size_t>(type)].name.data();
}

template <class Slot>
void ApplyDefault(Slot& s, const AnimParameter& p) {
    s.floatValue = p.defaultFloat;
    s.intValue = p.defaultInt;
    // A trigger starts unset whatever its declared default, or it would fire at the first update.
    s.boolValue = p.type != AnimParameterType::Trigger && p.defaultBool;
}

std::string Describe(AnimParameterKey key) {
    return key.name.empty() ? "Hash #" + std::to_string(key.id) : std::string(key.name);
}

} // namespace

int AnimationDriver::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : name)
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// The first Sync lets the duplicate test see entries put straight into the list; the second gives
// the new one its slot at once. The test is by name alone, so a different type does not make a
// repeated name acceptable.
void AnimationDriver::AddParameter(std::string_view name, AnimParameterType type) {
    Sync();
    if (Find(StringToHash(name))) {
        Debug::LogWarning("Parameter '" + std::string(name) + "' already exists.", this);
        return;
    }
    AnimParameter p;
    p.name = name;
    p.type = type;
    parameters.push_back(std::move(p));
    Sync();
}

bool AnimationDriver::HasParameter(AnimParameterKey key) const {
    Sync();
    return Find(key.id) != nullptr;
}

void AnimationDriver::SetBool(AnimParameterKey key, bool value) {
    if (Slot* s = Writable(key, AnimParameterType::Bool)) s->boolValue = value;
}

bool AnimationDriver::GetBool(AnimParameterKey key) const {
    const Slot* s = Readable(key, AnimParameterType::Bool);
    return s && s->boolValue;
}

void AnimationDriver::SetFloat(AnimParameterKey key, float value) {
    if (Slot* s = Writable(key, AnimParameterType::Float)) s->floatValue = value;
}

float AnimationDriver::GetFloat(AnimParameterKey key) const {
    const Slot* s = Readable(key, AnimParameterType::Float);
    return s ? s->floatValue : 0.0f;
}

void AnimationDriver::SetInteger(AnimParameterKey key, int value) {
    if (Slot* s = Writable(key, AnimParameterType::Int)) s->intValue = value;
}

int AnimationDriver::GetInteger(AnimParameterKey key) const {
    const Slot* s = Readable(key, AnimParameterType::Int);
    return s ? s->intValue : 0;
}

// Stays set until the next LateUpdate or ResetTrigger. Setting it twice before that update fires
// it once.
void AnimationDriver::SetTrigger(AnimParameterKey key) {
    if (Slot* s = Writable(key, AnimParameterType::Trigger)) s->boolValue = true;
}

void AnimationDriver::ResetTrigger(AnimParameterKey key) {
    if (Slot* s = Writable(key, AnimParameterType::Trigger)) s->boolValue = false;
}

bool AnimationDriver::IsTriggerSet(AnimParameterKey key) const {
    const Slot* s = Readable(key, AnimParameterType::Trigger);
    return s && s->boolValue;
}

// Counts the updates that consumed the trigger. Restoring the defaults does not touch it, so it
// carries on across a disable.
int AnimationDriver::TriggerCount(AnimParameterKey key) const {
    const Slot* s = Readable(key, AnimParameterType::Trigger);
    return s ? s->fired : 0;
}

// Compares hashes without looking the parameter up, so an unknown key gives false and no warning.
bool AnimationDriver::TriggerConsumedThisFrame(AnimParameterKey key) const {
    return std::find(consumedThisFrame_.begin(), consumedThisFrame_.end(), key.id) !=
           consumedThisFrame_.end();
}

void AnimationDriver::Play(std::string_view stateName) {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("AnimationDriver is not active; the change is ignored.", this);
        return;
    }
    StartState(stateName);
    // The current state changes at once, but the start is only published by the next LateUpdate.
    // The default state set by ResetValues is not queued this way.
    startedPending_.push_back(currentStateHash_);
}

void AnimationDriver::Awake() {
    Sync();
    ResetValues();
}

// The animation update: takes every set trigger, in declaration order, and publishes the states started
// since the previous update. The record vectors keep their capacity, so a steady frame allocates nothing.
void AnimationDriver::LateUpdate() {
    Sync();
    consumedThisFrame_.clear();
    for (Slot& s : slots_) {
        if (s.type != AnimParameterType::Trigger || !s.boolValue) continue;
        s.boolValue = false;
        ++s.fired;
        consumedThisFrame_.push_back(s.hash);
    }
    // The swap must come before the clear: it hands over the new starts and leaves the previous
    // update's records in the pending list to be emptied.
    startedThisFrame_.swap(startedPending_);
    startedPending_.clear();
}

void AnimationDriver::OnDisable() {
    ResetValues();
    startedPending_.clear();
    consumedThisFrame_.clear();
    startedThisFrame_.clear();
}

// Slot i belongs to parameter i, so only entries beyond the slots there are get handled, and a
// call with nothing new costs one comparison. Parameters may therefore only be appended: removing,
// reordering or retyping one goes unnoticed here.
void AnimationDriver::Sync() const {
    for (std::size_t i = slots_.size(); i < parameters.size(); ++i) {
        const AnimParameter& p = parameters[i];
        Slot s;
        s.type = p.type;
        ApplyDefault(s, p);
        s.hash = StringToHash(p.name);
        s.declaration = i;
        byHash_.try_emplace(s.hash, i); // a repeated name keeps its first slot
        slots_.push_back(s);
    }
}

// Writes to the slots directly, because Writable refuses changes on an inactive driver and
// OnDisable needs this reset too.
void AnimationDriver::ResetValues() {
    Sync();
    for (Slot& s : slots_)
        ApplyDefault(s, parameters[s.declaration]);
    StartState(defaultState);
}

void AnimationDriver::StartState(std::string_view stateName) {
    currentState_ = stateName;
    currentStateHash_ = StringToHash(stateName);
}

// The lookup runs first, so a wrong name or type is reported even when the driver is inactive.
AnimationDriver::Slot* AnimationDriver::Writable(AnimParameterKey key, AnimParameterType type) {
    Slot* s = Readable(key, type);
    if (s && !IsActiveAndEnabled()) {
        Debug::LogWarning("AnimationDriver is not active; the change is ignored.", this);
        return nullptr;
    }
    return s;
}

// Gives null after a warning for an unknown name or another type; the getters turn that into false
// or zero, and the setters do nothing.
AnimationDriver::Slot* AnimationDriver::Readable(AnimParameterKey key, AnimParameterType type) const {
    Sync();
    Slot* s = Find(key.id);
    if (!s) {
        Debug::LogWarning("Parameter '" + Describe(key) + "' does not exist.", this);
        return nullptr;
    }
    if (s->type != type) {
        Debug::LogWarning("Parameter '" + parameters[s->declaration].name + "' is a " + TypeName(s->type) +
                              ", not a " + TypeName(type) + ".",
                          this);
        return nullptr;
    }
    return s;
}

// The pointer leads into slots_, so it holds only until a Sync adds a slot. Callers sync first and
// use it at once.
AnimationDriver::Slot* AnimationDriver::Find(int id) const {
    const auto it = byHash_.find(id);
    return it == byHash_.end() ? nullptr : &slots_[it->second];
}

} // namespace engine
