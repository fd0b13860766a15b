#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

using NavPolygonRef = std::uint32_t;

// A point on a baked surface and the polygon that holds it.
struct NavPoint {
    NavPolygonRef polygon = 0;
    Vec3 position;
    bool overPolygon = false; // the query point lies straight above or below the polygon
};

// Tile bytes made by the builder, in the navigation library's own memory.
struct NavTileDeleter {
    void operator()(unsigned char* tile) const;
};
using NavTileBytes = std::unique_ptr<unsigned char, NavTileDeleter>;

// The polygons of one baked surface and the search over them. Its scratch buffers are sized by the
// polygon count, so no corridor or corner list is ever cut short and queries allocate nothing.
class NavMeshData {
public:
    // nullptr when the tile cannot be loaded.
    static std::unique_ptr<NavMeshData> FromTile(NavTileBytes tile, int size);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    int PolygonCount() const { return polygonCount_; }
    // The polygons' corners in order, for checks of a bake's shape (not for play: it allocates).
    std::vector<std::vector<Vec3>> Polygons() const;
    // The width of the bake's thinnest region in metres, when its settings measured it; else -1.
    float ThinnestRegion() const { return thinnestRegion_; }
    void SetThinnestRegion(float width) { thinnestRegion_ = width; }

    // The polygon nearest to center within the box; false when the box holds none.
    bool FindNearest(Vec3 center, Vec3 halfExtents, NavPoint& nearest) const;
    // The polygon nearest to point anywhere on this surface.
    bool FindNearestAnywhere(Vec3 point, NavPoint& nearest) const;
    // How near a found point is, ranked as the search ranks its own candidates: for a point above
    // or below its polygon, the squared height beyond one step; otherwise the squared distance.
    float Rank(Vec3 center, const NavPoint& found) const;

    // The corners from start towards end, appended. `unreachable` marks an end known to lie beyond
    // this surface: the path then stops at the nearest reachable point and is partial.
    NavMeshPathStatus FindPath(const NavPoint& start, const NavPoint& end, bool unreachable,
                               std::vector<Vec3>& corners);

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMeshData() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    int polygonCount_ = 0;
    float thinnestRegion_ = -1;
    float stepHeight_ = 0.0f;
    Vec3 boundsMin_;
    Vec3 boundsMax_;
    std::vector<NavPolygonRef> corridor_;
    std::vector<float> straightPath_;
};

} // namespace engine
