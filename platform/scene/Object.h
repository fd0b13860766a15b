#pragma once

#include <cstdint>
#include <string>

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
    static bool IsLive(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle);
    static std::size_t LiveCount();

private:
    ObjectHandle handle_;
    int instanceId_;
};

} // namespace engine
