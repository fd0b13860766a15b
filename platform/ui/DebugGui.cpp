#include "platform/ui/DebugGui.h"

#include <utility>

namespace engine {

DebugGui::Registry& DebugGui::registry() {
    static Registry instance;
    return instance;
}

DebugGui::Id DebugGui::Add(Callback callback) {
    Registry& r = registry();
    const Id id = r.nextId++;
    r.entries.emplace(id, Entry{std::move(callback)});
    return id;
}

void DebugGui::Remove(Id id) {
    Registry& r = registry();
    const auto it = r.entries.find(id);
    if (it == r.entries.end() || it->second.removed) return;
    if (!r.drawing) {
        r.entries.erase(it);
        return;
    }
    // The callback may be the one running: it is erased once the draw is over.
    it->second.removed = true;
    r.pendingRemovals.push_back(id);
}

std::size_t DebugGui::Count() {
    return registry().entries.size() - registry().pendingRemovals.size();
}

void DebugGui::DrawRegistered() {
    Registry& r = registry();
    if (r.drawing) return; // a callback cannot start a nested draw
    r.drawing = true;
    // Nothing is erased while drawing, so the walk survives callbacks that add or remove others.
    for (auto& [id, entry] : r.entries)
        if (!entry.removed) entry.callback(*this);
    r.drawing = false;
    for (const Id id : r.pendingRemovals)
        r.entries.erase(id);
    r.pendingRemovals.clear();
}

} // namespace engine
