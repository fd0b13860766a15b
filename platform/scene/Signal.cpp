#include "platform/scene/Signal.h"

#include "platform/core/Log.h"

namespace engine {

bool PersistentCall::Validate(std::string& problem) const {
    if (!target.alive()) return true; // an empty target calls nothing, as an unbound slot
    if (target->GetTypeInfo().FindMethod(method)) return true;
    problem = "no method \"" + method + "\" on " + std::string(target->GetTypeInfo().name);
    return false;
}

void PersistentCall::Invoke() const {
    Component* component = target.TryGet();
    if (!component) return;
    if (const MethodInfo* m = component->GetTypeInfo().FindMethod(method))
        m->invoke(*component);
    else
        Debug::LogError("no method \"" + method + "\" on " + std::string(component->GetTypeInfo().name), component);
}

} // namespace engine
