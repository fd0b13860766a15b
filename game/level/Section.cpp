#include "game/level/Section.h"

#include "platform/core/Log.h"

#include "game/flow/AppController.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <cstddef>
#include <utility>

RF_OBJECT_IMPL(Section)

namespace {

// The first agent setting of the engine: the runner.
constexpr int kRunnerAgentTypeID = 0;

// Uniform over all orders; draws from the engine's unseeded source, so the order differs between
// plays of the same level.
template <class T>
void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i + 1 < n; ++i)
        std::swap(list[static_cast<std::size_t>(i)],
                  list[static_cast<std::size_t>(engine::Random::Range(i, n))]);
}

engine::Ref<AppController> FindAppController() {
    const engine::Scene* scene = engine::Scene::Current();
    if (!scene) return {};
    for (const auto& root : scene->Roots())
        if (engine::Ref<AppController> app = root->GetComponentInChildren<AppController>(true); app.IsSet())
            return app;
    return {};
}

template <class T>
void SetObjectsActive(const std::vector<engine::Ref<T>>& components, bool active) {
    for (const engine::Ref<T>& c : components)
        c->GetSceneObject().SetActive(active);
}

} // namespace

void Section::Setup(const CoreDef& /*def*/) {
    dropZone = GetDropZone();
    spawnItems = GetAllSpawnItem();
    ShowForNavMesh(false);
    // Gathered as the bake will see the section, once the team zones are hidden.
    const std::vector<engine::Ref<DropZoneAllTeam>> sharedZones =
        GetSceneObject().GetComponentsInChildren<DropZoneAllTeam>();
    SetObjectsActive(sharedZones, false);
    BakeNavMesh();
    ShowForNavMesh(true);
    SetObjectsActive(sharedZones, true);
}

std::vector<engine::Ref<DropZone>> Section::GetDropZone() {
    spawnPosPrincess.clear();
    spawnPosCharacter.clear();
    std::vector<engine::Ref<DropZone>> zones = GetSceneObject().GetComponentsInChildren<DropZone>();
    Shuffle(zones);
    for (const engine::Ref<DropZone>& zone : zones) {
        spawnPosPrincess.push_back(zone->spawnPositionPrincess);
        spawnPosCharacter.push_back(zone->spawnPositionChara);
    }
    return zones;
}

std::vector<engine::Ref<SpawnItem>> Section::GetAllSpawnItem() const {
    return GetSceneObject().GetComponentsInChildren<SpawnItem>();
}

// Drop zones and the spawners' visuals must not shape the walkable surface.
void Section::ShowForNavMesh(bool show) {
    SetObjectsActive(dropZone, show);
    for (const engine::Ref<SpawnItem>& spawner : spawnItems)
        spawner->EnableVisualForNavMesh(show);
}

// From this section's own colliders only, to keep the bake short.
void Section::BakeNavMesh() {
    navMesh = GetSceneObject().AddComponent<engine::NavSurface>();
    navMesh->collectObjects = engine::CollectObjects::Children;
    navMesh->useGeometry = engine::NavMeshCollectGeometry::PhysicsColliders;
    navMesh->agentTypeID = kRunnerAgentTypeID;
    navMesh->BuildNavMesh();
    if (!navMesh->HasData())
        engine::Debug::LogWarning(
            "Section " + GetSceneObject().GetName() +
                ": no navigation surface; its AI runners stand still and the level goes on",
            this);
}

void Section::Test() {
    TestSection(*this);
}

void Section::TestSection(Section& b) {
    const engine::Ref<AppController> app = FindAppController();
    if (!app.alive() || !app->coreGame.alive()) return;
    app->coreGame->debugForcedLevel = {engine::Ref<Section>(b)};
    app->needRestart = true;
}
