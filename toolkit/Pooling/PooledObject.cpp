#include "toolkit/Pooling/PooledObject.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfoImpl.h"
#include "toolkit/Pooling/PooledObjectListener.h"

#include <vector>

namespace Toolkit::Pooling {
namespace {

// Depth first, the object's components before its children's; a switched-off child is skipped with
// its whole subtree. The caller decides about the root, whose own flag is not tested.
void CollectListeners(const engine::SceneObject& object,
                      std::vector<engine::Ref<PooledObjectListener>>& out) {
    object.GetComponents(out);
    const engine::SceneNode& node = object.Node();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const engine::SceneObject& child = node.Child(i).GetSceneObject();
        if (child.activeSelf()) CollectListeners(child, out);
    }
}

} // namespace

RF_OBJECT_IMPL(PooledObject)

void PooledObject::Use() {
    used = true;
    NotifyListeners(true);
}

void PooledObject::Release() {
    used = false;
    NotifyListeners(false);
}

// The listeners are listed before any is called; one destroyed by an earlier listener is skipped.
// The object's own listeners are notified whatever its own active flag.
void PooledObject::NotifyListeners(bool reset) {
    std::vector<engine::Ref<PooledObjectListener>> listeners;
    CollectListeners(GetSceneObject(), listeners);
    for (const engine::Ref<PooledObjectListener>& listener : listeners) {
        PooledObjectListener* l = listener.TryGet();
        if (!l) continue;
        if (reset)
            l->OnReset();
        else
            l->OnRelease();
    }
}

void PooledObject::OnDestroy() {
    if (poolId != -1)
        engine::Debug::LogWarning(
            "Pooled object " + GetSceneObject().GetName() +
            "destroyed whereas not ready. You should not destroy a pooled , but use the "
            "PoolsManager");
}

} // namespace Toolkit::Pooling
