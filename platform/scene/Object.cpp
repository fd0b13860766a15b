#include "platform/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Main-thread only, like the rest of the scene.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty: the none handle
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    int nextInstanceId = 1;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object() : instanceId_(Table().nextInstanceId++) {
    ObjectTable& t = Table();
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = this;
    handle_ = {slot, t.slots[slot].generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[handle_.slot];
    s.object = nullptr;
    ++s.generation;
    t.freeSlots.push_back(handle_.slot);
    --t.live;
}

const std::string& Object::GetName() const {
    static const std::string none;
    return none;
}

bool Object::IsLive(ObjectHandle handle) {
    return Resolve(handle) != nullptr;
}

Object* Object::Resolve(ObjectHandle handle) {
    const ObjectTable& t = Table();
    if (handle.slot == 0 || handle.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

} // namespace engine
