#include "game/level/Section.h"

#include "game/flow/AppController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <cstddef>
#include <memory>
#include <string>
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
    const std::vector<engine::Ref<DropZoneAllTeam>> sharedZones = HideForNavMesh();
    BakeNavMesh();
    ShowForNavMesh(sharedZones);
}

// A copy is prepared as Setup prepares an instance for its bake (the order of the drop zones does not
// matter here, so none is drawn), and its colliders are measured as the bake would measure them.
bool Section::CheckTemplate(std::string& problem) const {
    const std::unique_ptr<engine::SceneObject> copy = engine::Scene::CloneDetached(GetSceneObject());
    copy->RecomputeActiveFlags();
    Section& section = *copy->GetComponent<Section>();
    section.dropZone = copy->GetComponentsInChildren<DropZone>();
    section.spawnItems = section.GetAllSpawnItem();
    section.HideForNavMesh();
    const std::string bounds = engine::NavSurface::BakeBoundsProblem(*copy, kRunnerAgentTypeID);
    if (bounds.empty()) return true;
    problem = "section \"" + GetSceneObject().GetName() + "\": " + bounds;
    return false;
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

// The shared drop zones are gathered once the team zones are hidden, as the bake will see the section.
std::vector<engine::Ref<DropZoneAllTeam>> Section::HideForNavMesh() {
    SetObjectsActive(dropZone, false);
    for (const engine::Ref<SpawnItem>& spawner : spawnItems)
        spawner->EnableVisualForNavMesh(false);
    std::vector<engine::Ref<DropZoneAllTeam>> sharedZones =
        GetSceneObject().GetComponentsInChildren<DropZoneAllTeam>();
    SetObjectsActive(sharedZones, false);
    return sharedZones;
}

void Section::ShowForNavMesh(const std::vector<engine::Ref<DropZoneAllTeam>>& sharedZones) {
    SetObjectsActive(dropZone, true);
    for (const engine::Ref<SpawnItem>& spawner : spawnItems)
        spawner->EnableVisualForNavMesh(true);
    SetObjectsActive(sharedZones, true);
}

// From this section's own colliders only, to keep the bake short. A failed bake is one warning: the
// AI runners find no path and stand, while the player can still fill her princess and end the level.
void Section::BakeNavMesh() {
    navMesh = GetSceneObject().AddComponent<engine::NavSurface>();
    navMesh->collectObjects = engine::CollectObjects::Children;
    navMesh->useGeometry = engine::NavMeshCollectGeometry::PhysicsColliders;
    navMesh->agentTypeID = kRunnerAgentTypeID;
    const engine::NavBuildStatus status = navMesh->TryBuildNavMesh();
    if (status != engine::NavBuildStatus::Built)
        engine::Debug::LogWarning("Section " + GetSceneObject().GetName() + ": no navigation surface (" +
                                      std::string(engine::NavSurface::Describe(status)) +
                                      "); its AI runners stand still and the level goes on",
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
