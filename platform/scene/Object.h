#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TypeInfo;

// A slot in the object table plus the generation the slot had when the object took it.
// A handle whose generation no longer matches its slot refers to a destroyed object.
struct ObjectHandle {
    std::uint32_t slot = 0; // 0 means none
    std::uint32_t generation = 0;

    bool operator==(const ObjectHandle&) const = default;
};

// Base of everything a Ref can point at: scene objects, components and loaded assets.
// Every object has a stable identity number and a handle in the process-wide object table,
// released (generation bumped) when the object is deleted, so stale refs fail the liveness test.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Process-wide unique identity number; never reused.
    int GetInstanceID() const { return instanceId_; }
    ObjectHandle Handle() const { return handle_; }

    virtual const std::string& GetName() const;
    virtual const TypeInfo& GetTypeInfo() const = 0;

    // True while the object table still holds this handle.
    static bool IsLive(ObjectHandle handle) { return Resolve(handle) != nullptr; }
    static Object* Resolve(ObjectHandle handle) {
        if (handle.slot == 0 || handle.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.slot];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // The process-wide object table, main-thread only like the rest of the scene. Every Ref's liveness
    // test reads it, many times a frame, so it is read inline; an empty vector is constant-initialised,
    // so the table is there before any object and outlives them all. Slot 0 stays empty: the none handle.
    static inline std::vector<Slot> slots_;

    ObjectHandle handle_;
    int instanceId_;
};

} // namespace engine
