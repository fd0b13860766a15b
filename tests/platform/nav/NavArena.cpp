/*
 * Builds small scenes of box colliders for the navigation tests and offers a geometric check for
 * paths that cut through a wall. MakeArena hangs its floor under the root that carries the
 * surface, and since that surface collects children only, further boxes count in the bake when
 * they get the same parent.
 */
#include "tests/platform/nav/NavArena.h"

#include <cmath>

namespace test {

using engine::Vec3;

engine::Ref<engine::BoxCollider> AddBox(TestWorld& world, const std::string& name, Vec3 centre, Vec3 size,
                                        engine::SceneNode* parent) {
    engine::SceneObject& object = world.Create(name, parent);
    object.Node().SetPosition(centre);
    const engine::Ref<engine::BoxCollider> box = object.AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
}

NavArena MakeArena(TestWorld& world, const std::string& name, Vec3 floorCentre, Vec3 floorSize) {
    NavArena arena;
    arena.root = &world.Create(name);
    // The box is lowered by half its height, so floorCentre names the middle of its top face. A
    // floor 1 high at y = 0 has its centre at -0.5.
    AddBox(world, name + "Floor", floorCentre - Vec3{0, floorSize.y / 2, 0}, floorSize, &arena.root->Node());
    arena.surface = arena.root->AddComponent<engine::NavSurface>();
    arena.surface->collectObjects = engine::CollectObjects::Children;
    arena.surface->useGeometry = engine::NavMeshCollectGeometry::PhysicsColliders;
    return arena;
}

bool CrossesWall(Vec3 a, Vec3 b, float wallX, float halfLength) {
    // A positive product means both ends lie on the same side of the plane. An end exactly on the
    // plane gives 0 and is examined further.
    if ((a.x - wallX) * (b.x - wallX) > 0) return false;
    if (a.x == b.x) return std::abs(a.z) < halfLength || std::abs(b.z) < halfLength;
    // The share of the way from a to b at which the plane is met; equal x values have returned
    // already, so the divisor isn't zero. From (-5, z 0) to (5, z 8) with the wall at 0, t is 0.5
    // and the crossing lies at z = 4.
    const float t = (wallX - a.x) / (b.x - a.x);
    return std::abs(a.z + (b.z - a.z) * t) < halfLength;
}

} // namespace test
