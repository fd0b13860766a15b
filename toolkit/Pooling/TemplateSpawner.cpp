#include "toolkit/Pooling/TemplateSpawner.h"

#include "platform/scene/TypeInfoImpl.h"

#include <vector>

namespace Toolkit::Pooling {

RF_OBJECT_IMPL(TemplateSpawner)

// Spawning changes the subtree, so the spawners below root are listed after root's own spawn.
// A spawner whose object a spawn destroyed (at once, outside the world) is skipped.
void RecursiveSpawnTemplates(engine::SceneObject& root) {
    const engine::ObjectHandle rootHandle = root.Handle();
    if (const engine::Ref<TemplateSpawner> own = root.GetComponent<TemplateSpawner>(); own.alive())
        own->Spawn();
    if (!engine::Object::IsLive(rootHandle)) return;
    const std::vector<engine::Ref<TemplateSpawner>> spawners =
        root.GetComponentsInChildren<TemplateSpawner>(false);
    for (const engine::Ref<TemplateSpawner>& spawner : spawners) {
        TemplateSpawner* s = spawner.TryGet();
        if (s && &s->GetSceneObject() != &root) RecursiveSpawnTemplates(s->GetSceneObject());
    }
}

} // namespace Toolkit::Pooling
