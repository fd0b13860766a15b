/*
 * Carries out calls that content has authored, by looking up a component's method by name at the
 * moment of the call. Each Invoke overload goes through Resolve, then picks the callable in
 * MethodInfo that fits the value the signal carries. A target that is gone is skipped silently,
 * while an unknown method name, or a method needing a value the signal lacks, is logged and
 * nothing runs.
 */
#include "platform/scene/Signal.h"

#include "platform/core/Log.h"

namespace engine {

bool PersistentCall::Validate(std::string& problem) const {
    if (!target.alive()) return true; // an empty target calls nothing, as an unbound slot
    if (target->GetTypeInfo().FindMethod(method)) return true;
    problem = "no method \"" + method + "\" on " + std::string(target->GetTypeInfo().name);
    return false;
}

namespace {

// The target's method, or none (logged) when the target is gone or lacks it.
const MethodInfo* Resolve(const PersistentCall& call, Component*& component) {
    component = call.target.TryGet();
    if (!component) return nullptr;
    const MethodInfo* m = component->GetTypeInfo().FindMethod(call.method);
    // Logged on each call, since the lookup result is not cached.
    if (!m)
        Debug::LogError("no method \"" + call.method + "\" on " + std::string(component->GetTypeInfo().name),
                        component);
    return m;
}

void LogMissingArgument(const PersistentCall& call, Component& component) {
    Debug::LogError("method \"" + call.method + "\" on " + std::string(component.GetTypeInfo().name) +
                        " takes a value this signal does not give",
                    &component);
}

} // namespace

void PersistentCall::Invoke() const {
    Component* component = nullptr;
    const MethodInfo* m = Resolve(*this, component);
    if (!m) return;
    if (m->invoke)
        m->invoke(*component);
    else
        LogMissingArgument(*this, *component);
}

// A bool method receives the value, and a method without arguments still runs with the value
// dropped. A text method is logged instead of called.
void PersistentCall::Invoke(bool value) const {
    Component* component = nullptr;
    const MethodInfo* m = Resolve(*this, component);
    if (!m) return;
    if (m->invokeBool)
        m->invokeBool(*component, value);
    else if (m->invoke)
        m->invoke(*component);
    else
        LogMissingArgument(*this, *component);
}

void PersistentCall::Invoke(std::string_view text) const {
    Component* component = nullptr;
    const MethodInfo* m = Resolve(*this, component);
    if (!m) return;
    if (m->invokeText)
        m->invokeText(*component, text);
    else if (m->invoke)
        m->invoke(*component);
    else
        LogMissingArgument(*this, *component);
}

} // namespace engine
