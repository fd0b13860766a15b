#pragma once

namespace Toolkit::Pooling {

// Implemented by components of a pooled object that must hear when the object is parked
// (OnRelease) or handed out again (OnReset). PooledObject::Release and Use call them on the pooled
// object's own components and on those of its switched-on descendants, depth first.
class PooledObjectListener {
public:
    virtual ~PooledObjectListener() = default;

    virtual void OnRelease() = 0;
    virtual void OnReset() = 0;
};

} // namespace Toolkit::Pooling
