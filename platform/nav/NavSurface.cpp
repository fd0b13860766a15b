/*
 * Bakes the colliders of a scene or hierarchy into a navigation surface and keeps it registered
 * with NavMesh while it is enabled and has data. BuildNavMesh and TryBuildNavMesh both run
 * CheckSetUp and then Bake, and differ in whether the outcome is logged. Bake collects triangles,
 * passes them to NavMeshBuilder and swaps the result in through RemoveData. `listed_` records the
 * registration, so that Add and Remove stay paired in whatever order bakes, enabling, disabling
 * and destruction come.
 */
#include "platform/nav/NavSurface.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgentSettings.h"
#include "platform/nav/NavBakeSettings.h"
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

// NavMesh::Add was given this very object, so a surface that is still listed has to leave before
// it dies.
NavSurface::~NavSurface() {
    RemoveData();
}

void NavSurface::BuildNavMesh() {
    if (!CheckSetUp()) return;
    switch (Bake()) {
    case NavBuildStatus::Built:
        return;
    case NavBuildStatus::NothingWalkable:
        Debug::LogWarning("NavSurface: nothing to walk on", this);
        return;
    case NavBuildStatus::TooLarge:
        // The figures repeat NavMeshBuilder::kMaxBakeExtent and kMaxBakeCells as plain text, here
        // and in Describe; a change to either constant must be carried into both.
        Debug::LogError("NavSurface: the surface spans more than 1 km or 4096 x 4096 cells and is not baked",
                        this);
        return;
    case NavBuildStatus::Failed:
        Debug::LogError("NavSurface: the navigation mesh could not be built", this);
        return;
    }
}

// Failed can mean a wrong set-up or a failed bake; only the first has logged a line by the time
// this returns.
NavBuildStatus NavSurface::TryBuildNavMesh() {
    return CheckSetUp() ? Bake() : NavBuildStatus::Failed;
}

bool NavSurface::CheckSetUp() const {
    if (!NavAgentSettings::Find(agentTypeID)) {
        Debug::LogError("NavSurface: unknown agent type " + std::to_string(agentTypeID), this);
        return false;
    }
    if (defaultArea < 0 || defaultArea >= kAreaCount) {
        Debug::LogError("NavSurface: unknown area " + std::to_string(defaultArea), this);
        return false;
    }
    return true;
}

// Call only after CheckSetUp has passed: the agent found here is dereferenced without a null test.
NavBuildStatus NavSurface::Bake() {
    const NavAgentSettings* agent = NavAgentSettings::Find(agentTypeID);
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    CollectTriangles(vertices, indices);

    std::unique_ptr<NavMeshData> baked;
    const NavBuildStatus status = NavMeshBuilder::Build(*agent, defaultArea, vertices, indices, baked);
    // A failed bake keeps the previous surface; an empty one replaces it. Agents without a surface
    // find no path and stand still; play goes on.
    if (status == NavBuildStatus::TooLarge || status == NavBuildStatus::Failed) return status;
    // The old surface leaves the queries before its data is replaced. If `baked` is null the
    // surface stays unlisted; if the component is disabled, the new data waits for OnEnable to
    // list it.
    RemoveData();
    data_ = std::move(baked);
    if (data_ && IsActiveAndEnabled()) {
        NavMesh::Add(*this);
        listed_ = true;
    }
    return status;
}

std::string_view NavSurface::Describe(NavBuildStatus status) {
    switch (status) {
    case NavBuildStatus::Built:
        return "baked";
    case NavBuildStatus::NothingWalkable:
        return "nothing to walk on";
    case NavBuildStatus::TooLarge:
        return "the surface spans more than 1 km or 4096 x 4096 cells";
    case NavBuildStatus::Failed:
        break;
    }
    return "the navigation mesh could not be built";
}

// Checks only the builder's limits, using the agent's usual settings, so "" does not promise that
// anything will be walkable.
std::string NavSurface::BakeBoundsProblem(const SceneObject& root, int agentTypeID) {
    const NavAgentSettings* agent = NavAgentSettings::Find(agentTypeID);
    if (!agent) return "unknown navigation agent type " + std::to_string(agentTypeID);
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    AppendColliderTriangles(root, vertices, indices);
    const NavBakeGrid grid = NavMeshBuilder::GridOf(vertices, NavBakeSettings::For(*agent));
    switch (NavMeshBuilder::LimitOf(grid)) {
    case NavBakeLimit::None:
        return {};
    case NavBakeLimit::NotFinite:
        return "a collider lies at a position beyond the range of numbers";
    case NavBakeLimit::Extent:
        return Format("its colliders span {0:F0} x {1:F0} x {2:F0} m, more than the 1 km a navigation "
                      "surface may cover",
                      grid.span.x, grid.span.y, grid.span.z);
    // The cell limit can be broken well within the 1 km extent: 500 m at 0.1 m voxels is about
    // 5000 cells, more than 4096.
    case NavBakeLimit::Cells:
        break;
    }
    return Format("its navigation grid would be {0} x {1} cells of {2:F3} m, more than {3} x {3}", grid.width,
                  grid.height, grid.voxelSize, NavMeshBuilder::kMaxBakeCells);
}

// Can be called repeatedly or before any bake. Leaving the list comes first, so that NavMesh does
// not list a surface whose polygons are gone.
void NavSurface::RemoveData() {
    if (listed_) NavMesh::Remove(*this);
    listed_ = false;
    data_.reset();
}

// Before the first bake there is nothing to list; Bake then does the listing itself. The `listed_`
// test prevents a second Add.
void NavSurface::OnEnable() {
    if (!data_ || listed_) return;
    NavMesh::Add(*this);
    listed_ = true;
}

// The polygons are kept, so enabling the surface again needs no new bake.
void NavSurface::OnDisable() {
    if (!listed_) return;
    NavMesh::Remove(*this);
    listed_ = false;
}

void NavSurface::CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) {
    if (useGeometry == NavMeshCollectGeometry::RenderMeshes)
        WarnOnce(warnedGeometry_,
                 "NavSurface: render meshes cannot be baked yet; physics colliders are used");
    if (collectObjects == CollectObjects::Volume)
        WarnOnce(warnedVolume_,
                 "NavSurface: volumes cannot be collected yet; the surface's own objects are used");

    // A surface outside any scene has no roots to walk, so even All falls back to its own object
    // and descendants.
    const Scene* scene = GetSceneObject().GetScene();
    if (collectObjects == CollectObjects::All && scene) {
        for (const auto& root : scene->Roots())
            AppendColliderTriangles(*root, vertices, indices);
    } else {
        AppendColliderTriangles(GetSceneObject(), vertices, indices);
    }
}

// Triggers shape the surface like any collider; disabled colliders and inactive objects do not.
void NavSurface::AppendColliderTriangles(const SceneObject& root, std::vector<Vec3>& vertices,
                                         std::vector<int>& indices) {
    std::vector<Ref<Collider>> colliders;
    // `false` leaves out inactive objects. The enabled test below is still needed, since an active
    // object can carry a disabled collider.
    root.GetComponentsInChildren(colliders, false);
    for (const Ref<Collider>& collider : colliders)
        if (collider->enabled()) collider->AppendWorldTriangles(vertices, indices);
}

// `warned` is one of the surface's own flags, one per message, so repeated bakes of a surface give
// each warning once.
void NavSurface::WarnOnce(bool& warned, const char* text) {
    if (warned) return;
    warned = true;
    Debug::LogWarning(text, this);
}

} // namespace engine
