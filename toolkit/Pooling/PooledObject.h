#pragma once

#include "platform/scene/Component.h"

namespace Toolkit::Pooling {

// Marker on the root of a pooled template and of each of its instances. A template whose root
// carries one is pooled by PoolsManager::InstantiateTemplate. Its state is runtime-only (not in the
// field list): every clone starts unmanaged (pool id -1) and used, whatever it was cloned from.
class PooledObject : public engine::Component {
    RF_OBJECT(PooledObject)

public:
    template <class V>
    void Fields(V&) {}

    // Id of the managing pool (its template's identity number); -1: no pool manages the object
    // (templates, plain clones, instances after PoolsManager::Clear).
    int PoolId() const { return poolId; }
    // True while handed out, false while parked in its pool.
    bool Used() const { return used; }

    // Marks the object used, then calls OnReset on its listeners (see NotifyListeners).
    void Use();
    // Marks the object free, then calls OnRelease on its listeners.
    void Release();
    void AddToPool(int id) { poolId = id; }
    void RemoveFromPool() { poolId = -1; }

    // Destroying a managed instance directly (instead of releasing it) is a mistake: warn.
    void OnDestroy() override;

private:
    void NotifyListeners(bool reset);

    int poolId = -1;
    bool used = true;
};

} // namespace Toolkit::Pooling
