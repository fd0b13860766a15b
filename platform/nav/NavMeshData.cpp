/*
 * Loads one Detour tile into a mesh with a query over it, and answers nearest-point and path
 * requests on that single surface. FromTile comes first: it copies the polygon count, step height
 * and bounds out of the tile header and sizes the scratch buffers that the searches rely on. A
 * NavPoint filled in by FindNearest carries the polygon reference that FindPath needs for both of
 * its ends. FindPath then works in two stages, a corridor of polygons and the corners pulled tight
 * through it, and overwrites the shared buffers, so one instance can run only one path search at a
 * time.
 */
#include "platform/nav/NavMeshData.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourStatus.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace engine {
namespace {

// corridor_ is handed to Detour directly as an array of dtPolyRef, so a Detour built with 64-bit
// references must stop the compile here.
static_assert(std::is_same_v<dtPolyRef, NavPolygonRef>, "polygon references are 32 bits wide");

constexpr int kJumpArea = 2;
constexpr float kJumpCost = 2.0f;
// The search's node pool is indexed by 16 bits; a pool of one node per polygon never runs dry.
constexpr int kMinSearchNodes = 64;
constexpr int kMaxSearchNodes = 65535;
// Keeps the whole-surface box strictly larger than the surface.
constexpr float kReachMargin = 1.0f;

using Point = std::array<float, 3>;

Point ToPoint(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

// Every area; a jump costs twice a walk.
const dtQueryFilter& AllAreas() {
    // Built once, on first use, and then shared. Areas other than the jump keep Detour's default
    // cost of 1, so 3 m across a jump polygon weighs as much as 6 m of walking.
    static const dtQueryFilter filter = [] {
        dtQueryFilter f;
        f.setAreaCost(kJumpArea, kJumpCost);
        return f;
    }();
    return filter;
}

// Half the side of a box centred on point that covers low to high, even from outside. For point 12
// and bounds 0 to 10 it is max(12, 2) + 1 = 13, so the box runs from -1 to 25.
float Reach(float point, float low, float high) {
    return std::max(std::abs(point - low), std::abs(point - high)) + kReachMargin;
}

} // namespace

void NavTileDeleter::operator()(unsigned char* tile) const {
    dtFree(tile);
}

void NavMeshData::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// Members are destroyed in reverse order of declaration, so the query goes before the mesh it
// points to.
NavMeshData::~NavMeshData() = default;

std::unique_ptr<NavMeshData> NavMeshData::FromTile(NavTileBytes tile, int size) {
    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->mesh_.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA makes the mesh the owner of the bytes, but only once init succeeds. On
    // failure `tile` still holds them and frees them on return.
    if (!data->mesh_ || dtStatusFailed(data->mesh_->init(tile.get(), size, DT_TILE_FREE_DATA)))
        return nullptr;
    tile.release(); // the mesh frees the bytes from now on

    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& mesh = *data->mesh_;
    const dtMeshHeader& header = *mesh.getTile(0)->header;
    data->polygonCount_ = header.polyCount;
    data->stepHeight_ = header.walkableClimb;
    data->boundsMin_ = ToVec3(header.bmin);
    data->boundsMax_ = ToVec3(header.bmax);

    data->query_.reset(dtAllocNavMeshQuery());
    // Detour refuses a pool above the upper bound. 10 polygons get 64 nodes, 500 get 500 and
    // 100000 get 65535.
    const int nodes = std::clamp(header.polyCount, kMinSearchNodes, kMaxSearchNodes);
    if (!data->query_ || dtStatusFailed(data->query_->init(&mesh, nodes))) return nullptr;
    // A corridor visits each polygon at most once; its corners are the portals plus both ends.
    data->corridor_.resize(static_cast<std::size_t>(header.polyCount));
    // Three floats per corner: 10 polygons give room for 12 corners, or 36 floats.
    data->straightPath_.resize(3 * static_cast<std::size_t>(header.polyCount + 2));
    return data;
}

std::vector<std::vector<Vec3>> NavMeshData::Polygons() const {
    std::vector<std::vector<Vec3>> polygons;
    const dtMeshTile& tile = *static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    for (int i = 0; i < tile.header->polyCount; ++i) {
        const dtPoly& poly = tile.polys[i];
        std::vector<Vec3>& corners = polygons.emplace_back();
        for (int v = 0; v < poly.vertCount; ++v)
            corners.push_back(ToVec3(&tile.verts[3 * poly.verts[v]]));
    }
    return polygons;
}

// On false, `nearest` keeps whatever the caller had in it.
bool NavMeshData::FindNearest(Vec3 center, Vec3 halfExtents, NavPoint& nearest) const {
    const Point c = ToPoint(center);
    const Point extents = ToPoint(halfExtents);
    Point found{};
    dtPolyRef polygon = 0;
    bool over = false;
    const dtStatus status =
        query_->findNearestPoly(c.data(), extents.data(), &AllAreas(), &polygon, found.data(), &over);
    // Success with no polygon means the box was empty.
    if (dtStatusFailed(status) || polygon == 0) return false;
    nearest = {polygon, ToVec3(found.data()), over};
    return true;
}

bool NavMeshData::FindNearestAnywhere(Vec3 point, NavPoint& nearest) const {
    const Vec3 reach{Reach(point.x, boundsMin_.x, boundsMax_.x), Reach(point.y, boundsMin_.y, boundsMax_.y),
                     Reach(point.z, boundsMin_.z, boundsMax_.z)};
    return FindNearest(point, reach, nearest);
}

// Lower is nearer, and both branches give squared metres so they can be compared. With a step of
// 0.4, a point 1.0 above its polygon ranks (1.0 - 0.4)² = 0.36 and one 0.3 above ranks 0; a point
// off to the side by (3, 0, 4) ranks 25.
float NavMeshData::Rank(Vec3 center, const NavPoint& found) const {
    const Vec3 offset = center - found.position;
    if (!found.overPolygon) return offset.SqrMagnitude();
    const float beyondStep = std::abs(offset.y) - stepHeight_;
    return beyondStep > 0.0f ? beyondStep * beyondStep : 0.0f;
}

NavMeshPathStatus NavMeshData::FindPath(const NavPoint& start, const NavPoint& end, bool unreachable,
                                        std::vector<Vec3>& corners) {
    const Point from = ToPoint(start.position);
    Point to = ToPoint(end.position);
    int length = 0;
    const dtStatus found = query_->findPath(start.polygon, end.polygon, from.data(), to.data(), &AllAreas(),
                                            corridor_.data(), &length, static_cast<int>(corridor_.size()));
    if (dtStatusFailed(found) || length == 0) return NavMeshPathStatus::PathInvalid;

    // The corridor ends short of the end polygon when the end cannot be reached.
    const NavPolygonRef last = corridor_[static_cast<std::size_t>(length - 1)];
    // Any one of the three signs is enough. `unreachable` has to come from the caller, because the
    // search may well reach end.polygon although the real destination lies off this surface.
    const bool partial = unreachable || dtStatusDetail(found, DT_PARTIAL_RESULT) || last != end.polygon;
    if (partial) {
        // Moves the goal onto the last polygon of the corridor. `nearest` starts as the old goal,
        // which therefore stands if the call fails.
        Point nearest = to;
        query_->closestPointOnPoly(last, to.data(), nearest.data(), nullptr);
        to = nearest;
    }

    int count = 0;
    const int capacity = static_cast<int>(straightPath_.size() / 3);
    // With options 0 corners appear only where the path turns, plus both ends, so a straight walk
    // across several polygons yields two.
    const dtStatus pulled =
        query_->findStraightPath(from.data(), to.data(), corridor_.data(), length, straightPath_.data(),
                                 nullptr, nullptr, &count, capacity, 0);
    if (dtStatusFailed(pulled) || count == 0) return NavMeshPathStatus::PathInvalid;
    // Appending waits until both stages have succeeded, so PathInvalid leaves `corners` untouched.
    for (int i = 0; i < count; ++i)
        corners.push_back(ToVec3(&straightPath_[3 * static_cast<std::size_t>(i)]));
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

} // namespace engine
