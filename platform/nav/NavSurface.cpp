#include "platform/nav/NavSurface.h"

#include "platform/core/Log.h"
#include "platform/nav/NavAgentSettings.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"

#include <string>

namespace engine {
namespace {

constexpr int kAreaCount = 32;

} // namespace

RF_OBJECT_IMPL(NavSurface)

NavSurface::NavSurface() = default;

NavSurface::~NavSurface() {
    RemoveData();
}

void NavSurface::BuildNavMesh() {
    const NavAgentSettings* agent = NavAgentSettings::Find(agentTypeID);
    if (!agent) {
        Debug::LogError("NavSurface: unknown agent type " + std::to_string(agentTypeID), this);
        return;
    }
    if (defaultArea < 0 || defaultArea >= kAreaCount) {
        Debug::LogError("NavSurface: unknown area " + std::to_string(defaultArea), this);
        return;
    }
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    CollectTriangles(vertices, indices);

    std::unique_ptr<NavMeshData> baked;
    const NavBuildStatus status = NavMeshBuilder::Build(*agent, defaultArea, vertices, indices, baked);
    // A failed bake keeps the previous surface; an empty one replaces it. Agents without a surface
    // find no path and stand still; play goes on.
    if (status == NavBuildStatus::TooLarge) {
        Debug::LogError("NavSurface: the surface spans more than 1 km or 4096 x 4096 cells and is not baked",
                        this);
        return;
    }
    if (status == NavBuildStatus::Failed) {
        Debug::LogError("NavSurface: the navigation mesh could not be built", this);
        return;
    }
    if (status == NavBuildStatus::NothingWalkable) Debug::LogWarning("NavSurface: nothing to walk on", this);
    RemoveData();
    data_ = std::move(baked);
    if (data_ && IsActiveAndEnabled()) {
        NavMesh::Add(*this);
        listed_ = true;
    }
}

void NavSurface::RemoveData() {
    if (listed_) NavMesh::Remove(*this);
    listed_ = false;
    data_.reset();
}

void NavSurface::OnEnable() {
    if (!data_ || listed_) return;
    NavMesh::Add(*this);
    listed_ = true;
}

void NavSurface::OnDisable() {
    if (!listed_) return;
    NavMesh::Remove(*this);
    listed_ = false;
}

// Triggers shape the surface like any collider; disabled colliders and inactive objects do not.
void NavSurface::CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) {
    if (useGeometry == NavMeshCollectGeometry::RenderMeshes)
        WarnOnce(warnedGeometry_,
                 "NavSurface: render meshes cannot be baked yet; physics colliders are used");
    if (collectObjects == CollectObjects::Volume)
        WarnOnce(warnedVolume_,
                 "NavSurface: volumes cannot be collected yet; the surface's own objects are used");

    std::vector<Ref<Collider>> colliders;
    const Scene* scene = GetSceneObject().GetScene();
    if (collectObjects == CollectObjects::All && scene) {
        for (const auto& root : scene->Roots())
            root->GetComponentsInChildren(colliders, false);
    } else {
        GetSceneObject().GetComponentsInChildren(colliders, false);
    }
    for (const Ref<Collider>& collider : colliders)
        if (collider->enabled()) collider->AppendWorldTriangles(vertices, indices);
}

void NavSurface::WarnOnce(bool& warned, const char* text) {
    if (warned) return;
    warned = true;
    Debug::LogWarning(text, this);
}

} // namespace engine
