/*
 * Gives each object a table slot and a generation, so that its old handles fail once it dies;
 * freed slots are reused last in, first out.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace engine {
namespace {

// The rest of the table: what only creation and deletion use.
struct ObjectTable {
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
    // Slot 0 is the none handle, so it is filled before a first object could take it.
    if (slots_.empty()) slots_.push_back(Slot{});
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[slot].object = this;
    handle_ = {slot, slots_[slot].generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = slots_[handle_.slot];
    s.object = nullptr;
    // A handle {5, 1} stops resolving here; the slot's next object gets {5, 2}.
    ++s.generation;
    t.freeSlots.push_back(handle_.slot);
    --t.live;
}

const std::string& Object::GetName() const {
    static const std::string none;
    return none;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

} // namespace engine
