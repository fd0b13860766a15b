/*
 * Forwards queries to the NavWorld of the current scene, and surface registration to the NavWorld
 * of the surface's own scene. Without a current scene, queries return false and overwrite the
 * caller's result, so nothing of an earlier answer remains.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/SceneObject.h"

#include <limits>

namespace engine {

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) {
    if (Scene* scene = Scene::Current()) return NavWorld::Of(*scene).CalculatePath(source, target, path);
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    return false;
}

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance) {
    if (Scene* scene = Scene::Current()) return NavWorld::Of(*scene).SamplePosition(source, hit, maxDistance);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    hit = {{kInfinity, kInfinity, kInfinity}, kInfinity, false};
    return false;
}

// The surface must already belong to a scene, since its scene pointer is dereferenced here.
void NavMesh::Add(NavSurface& surface) {
    NavWorld::Of(*surface.GetSceneObject().GetScene()).Add(surface);
}

void NavMesh::Remove(const NavSurface& surface) {
    NavWorld::Of(*surface.GetSceneObject().GetScene()).Remove(surface);
}

} // namespace engine
