// Costs of navigation: baking an arena's surface, and one path query across it.

#include "game/GameTypes.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace engine;

void AddBox(Scene& scene, SceneNode& parent, Vec3 centre, Vec3 size) {
    SceneObject& object = scene.CreateObject("Box", &parent);
    object.Node().SetPosition(centre);
    object.AddComponent<BoxCollider>()->size = size;
}

// A 40 x 40 floor with ten obstacles: two long walls and eight crates, like a section of the game.
Ref<NavSurface> MakeArena(Scene& scene) {
    SceneObject& root = scene.CreateObject("Arena");
    AddBox(scene, root.Node(), {0, -0.5f, 0}, {40, 1, 40});
    AddBox(scene, root.Node(), {-8, 1, -4}, {1, 2, 16});
    AddBox(scene, root.Node(), {8, 1, 4}, {1, 2, 16});
    constexpr std::array<Vec3, 8> kCrates{{{-15, 1, -12},
                                           {-12, 1, 10},
                                           {-3, 1, 14},
                                           {2, 1, -14},
                                           {4, 1, 0},
                                           {13, 1, -9},
                                           {15, 1, 12},
                                           {-2, 1, 4}}};
    for (const Vec3& c : kCrates)
        AddBox(scene, root.Node(), c, {2, 2, 2});
    const Ref<NavSurface> surface = root.AddComponent<NavSurface>();
    surface->collectObjects = CollectObjects::Children;
    surface->useGeometry = NavMeshCollectGeometry::PhysicsColliders;
    return surface;
}

// The first bake of the arena: the cache is emptied before each one.
void BM_BakeArena40x40With10Obstacles(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    const Ref<NavSurface> surface = MakeArena(scene);
    for (auto _ : state) {
        NavBakeCache::Clear();
        surface->BuildNavMesh();
    }
    if (!surface->HasData()) state.SkipWithError("the arena did not bake");
    state.counters["polygons"] = static_cast<double>(surface->Data()->PolygonCount());
}
BENCHMARK(BM_BakeArena40x40With10Obstacles)->Unit(benchmark::kMillisecond);

// The careful bake of the same arena (three voxels per radius, watershed regions), for comparison.
void BM_BakeArena40x40Careful(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    const Ref<NavSurface> surface = MakeArena(scene);
    NavBakeSettings::Override(NavBakeSettings::Careful(*NavAgentSettings::Find(0)));
    for (auto _ : state) {
        NavBakeCache::Clear();
        surface->BuildNavMesh();
    }
    NavBakeSettings::Override(std::nullopt);
    if (!surface->HasData()) state.SkipWithError("the arena did not bake");
    state.counters["polygons"] = static_cast<double>(surface->Data()->PolygonCount());
}
BENCHMARK(BM_BakeArena40x40Careful)->Unit(benchmark::kMillisecond);

// The same arena once baked: its colliders are collected and hashed, and its tile comes from the cache.
void BM_BakeArena40x40Again(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    const Ref<NavSurface> surface = MakeArena(scene);
    surface->BuildNavMesh();
    for (auto _ : state)
        surface->BuildNavMesh();
    if (!surface->HasData()) state.SkipWithError("the arena did not bake");
}
BENCHMARK(BM_BakeArena40x40Again)->Unit(benchmark::kMillisecond);

void BM_PathAcrossArena(benchmark::State& state) {
    RegisterGameTypes();
    Scene scene;
    MakeArena(scene)->BuildNavMesh();
    NavMeshPath path;
    const Vec3 from{-18, 0, -18};
    const Vec3 to{18, 0, 18};
    if (!NavMesh::CalculatePath(from, to, path) || path.status != NavMeshPathStatus::PathComplete)
        state.SkipWithError("no complete path across the arena");
    for (auto _ : state) {
        NavMesh::CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathAcrossArena)->Unit(benchmark::kMicrosecond);

} // namespace
