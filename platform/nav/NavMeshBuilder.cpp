/*
 * Bakes collider triangles into a Detour tile with Recast and loads the tile as NavMeshData. Build
 * measures the grid, checks it against the limits and asks NavBakeCache; on a miss, Bake
 * voxelises, splits into regions, makes polygons and creates the tile, each step reading what the
 * one before it produced. Hits and misses both end in Load, which gives the caller a surface of
 * its own. Recast's objects sit in unique_ptrs with Recast's own free functions, so an early
 * return on failure releases them.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Divides the 0.4 m step and the 2 m height evenly, so neither is rounded down to a lower value.
constexpr float kCellHeight = 0.1f;
// Quotients such as 0.5 / (0.5 / 3) land a hair off the integer in float.
constexpr float kRoundingSlack = 1e-3f;
// Added on each side of the geometry, so even a perfectly flat floor gets a box 0.2 m high.
constexpr float kBoundsMargin = 0.1f;
constexpr float kMinRegionArea = 2.0f;  // square metres; smaller islands are dropped
// Unlike the minimum area, this is not converted from metres, so its real size follows the voxel:
// 25 square metres at 0.25 m voxels, about 11 at a sixth of a metre.
constexpr int kMergeRegionArea = 400;   // cells; smaller regions merge into a neighbour
constexpr float kMaxEdgeLength = 12.0f; // metres
// Careful-bake cells a simplified border may stray from the voxels; the same distance at any voxel
// size, so coarser voxels do not let paths cut closer round corners.
constexpr float kMaxEdgeError = 1.3f;
// Detour's own limit for a polygon; dtCreateNavMeshData refuses more.
constexpr int kVerticesPerPolygon = 6;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailErrorCells = 1.0f;
constexpr int kNotWalkableArea = 1;
constexpr unsigned short kWalkableFlag = 1; // the search skips polygons without flags

// The free function is a template argument, so the deleter carries no state and one template
// serves each Recast type below.
template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// For clearances, which must not come out smaller than asked: 0.5 m over 0.2 m cells is 2.5 and
// gives 3. The slack keeps a quotient of 3.0000002 at 3 instead of 4.
int CeilCells(float length, float cell) {
    return static_cast<int>(std::ceil(length / cell - kRoundingSlack));
}

// For limits that must not be exceeded, such as the step height. The slack lifts a quotient of
// 3.9999998 to 4 before it is cut down.
int FloorCells(float length, float cell) {
    return static_cast<int>(std::floor(length / cell + kRoundingSlack));
}

void Put(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

std::vector<float> Flatten(const std::vector<Vec3>& vertices) {
    std::vector<float> flat;
    flat.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices)
        flat.insert(flat.end(), {v.x, v.y, v.z});
    return flat;
}

// Turns metres into the cell counts Recast works in. With 0.25 m voxels the default agent gets a
// height of 20 cells, a climb of 4 and a radius of 2; with voxels of a sixth of a metre the radius
// becomes 3.
rcConfig MakeConfig(const NavAgentSettings& agent, const NavBakeSettings& settings, const NavBakeGrid& grid) {
    rcConfig cfg{};
    cfg.cs = settings.voxelSize;
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = agent.maxSlope;
    cfg.walkableHeight = CeilCells(agent.height, cfg.ch);
    cfg.walkableClimb = FloorCells(agent.stepHeight, cfg.ch);
    cfg.walkableRadius = CeilCells(agent.radius, cfg.cs);
    // Recast takes zero as no splitting. Otherwise 12 m over voxels of a sixth of a metre gives 72
    // cells.
    cfg.maxEdgeLen = settings.splitLongEdges ? FloorCells(kMaxEdgeLength, cfg.cs) : 0;
    // Recast wants the error in cells of this bake. At 0.25 m voxels, 1.3 * 0.1667 / 0.25 is about
    // 0.87 cells, which is the same 0.22 m as 1.3 careful cells.
    cfg.maxSimplificationError = kMaxEdgeError * agent.VoxelSize() / cfg.cs;
    // Cells covering two square metres: 2 / 0.0625 = 32 at 0.25 m voxels.
    cfg.minRegionArea = static_cast<int>(std::lround(kMinRegionArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = kMergeRegionArea;
    cfg.maxVertsPerPoly = kVerticesPerPolygon;
    cfg.detailSampleDist = cfg.cs * kDetailSampleCells;
    cfg.detailSampleMaxError = cfg.ch * kDetailErrorCells;
    // Bounds and counts come from the grid that LimitOf has passed, so the bake allocates the same
    // grid that was checked.
    Put(grid.min, cfg.bmin);
    Put(grid.max, cfg.bmax);
    cfg.width = grid.width;
    cfg.height = grid.height;
    return cfg;
}

// Heights sit at indices 1, 4, 7 and so on. Needs at least one vertex, which Build ensures by
// returning early on empty input.
float LowestHeight(const std::vector<float>& vertices) {
    float lowest = vertices[1];
    for (std::size_t i = 4; i < vertices.size(); i += 3)
        lowest = std::min(lowest, vertices[i]);
    return lowest;
}

// The underside of the lowest geometry (a floor's bottom face) can neither be stood on nor roof
// anything, yet voxelising it costs as much as the floor's top: it is left out.
std::vector<int> WithoutLowestUndersides(const std::vector<float>& vertices,
                                         const std::vector<int>& indices) {
    const float lowest = LowestHeight(vertices);
    std::vector<int> kept;
    kept.reserve(indices.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const float* a = &vertices[3 * static_cast<std::size_t>(indices[t])];
        const float* b = &vertices[3 * static_cast<std::size_t>(indices[t + 1])];
        const float* c = &vertices[3 * static_cast<std::size_t>(indices[t + 2])];
        // The y part of the cross product of (b - a) and (c - a), negative when the triangle faces
        // down. For a at the origin, b one along x and c one along z it is 0 * 0 - 1 * 1 = -1.
        const float normalY = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
        // All three corners must lie at the lowest height. Undersides higher up stay, because they
        // can be a roof over walkable floor, and so do upward faces at the lowest height.
        if (normalY < 0.0f && std::max({a[1], b[1], c[1]}) <= lowest) continue;
        kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    return kept;
}

// Voxelises the triangles; only those flat enough to stand on are walkable.
bool Rasterize(rcContext& ctx, const rcConfig& cfg, const NavBakeSettings& settings,
               const std::vector<float>& vertices, const std::vector<int>& indices, rcHeightfield& solid) {
    if (!rcCreateHeightfield(&ctx, solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    const std::vector<int> triangles = WithoutLowestUndersides(vertices, indices);
    const int vertexCount = static_cast<int>(vertices.size() / 3);
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    // Recast marks just the triangles that are flat enough, so steep ones keep the null area. They
    // are still voxelised, as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, vertices.data(), vertexCount, triangles.data(), areas.data(),
                              triangleCount, solid, cfg.walkableClimb))
        return false;
    // Steps become walkable; ledges and spans too low to stand under do not.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    // The step filter above has to run first: it marks spans walkable, while this pass and the
    // next take marks away. Run last, it could bring back spans they had ruled out.
    if (settings.filterLedges) rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    return true;
}

// Shrinks the walkable area by the agent's radius and splits it into regions.
bool Partition(rcContext& ctx, const rcConfig& cfg, NavPartition partition, rcHeightfield& solid,
               rcCompactHeightfield& open) {
    // The erosion comes before the split, so that region borders, and later the polygon edges,
    // already lie a radius away from walls and drops.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, open) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, open))
        return false;
    switch (partition) {
    case NavPartition::Watershed:
        // The watershed reads the distance field, so the field has to be built first.
        return rcBuildDistanceField(&ctx, open) &&
               rcBuildRegions(&ctx, open, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    case NavPartition::Layers:
        // Layers take no merge size, so kMergeRegionArea has no effect on them.
        return rcBuildLayerRegions(&ctx, open, 0, cfg.minRegionArea);
    case NavPartition::Monotone:
        return rcBuildRegionsMonotone(&ctx, open, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    }
    return false;
}

// Gives the whole surface one area. Polygons of the unwalkable area stay in the mesh but get no
// flag, which is what shuts them out of searches.
void AssignArea(rcPolyMesh& mesh, int area) {
    for (int i = 0; i < mesh.npolys; ++i) {
        mesh.areas[i] = static_cast<unsigned char>(area);
        mesh.flags[i] = area == kNotWalkableArea ? 0 : kWalkableFlag;
    }
}

// Detour wants the agent's sizes in metres, so they come from the agent and not from the cell
// counts in cfg: a height of 2, not 20. The mesh's vertices stay in voxel units, and cs and ch
// tell Detour how to scale them.
NavTileBytes CreateTile(const NavAgentSettings& agent, const rcConfig& cfg, const rcPolyMesh& mesh,
                        const rcPolyMeshDetail& detail, int& size) {
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = agent.height;
    params.walkableRadius = agent.radius;
    params.walkableClimb = agent.stepHeight;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // A bounding volume tree inside the tile lets queries find nearby polygons without testing
    // each one.
    params.buildBvTree = true;
    unsigned char* bytes = nullptr;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) return nullptr;
    return NavTileBytes(bytes);
}

// The walkable open space above the geometry, shrunk by the agent's radius and split into regions.
bool Voxelize(rcContext& ctx, const rcConfig& cfg, const NavBakeSettings& settings,
              const std::vector<float>& vertices, const std::vector<int>& indices,
              rcCompactHeightfield& open) {
    // The solid field is needed only until Partition has built the compact one, so it is freed on
    // return, before contours and polygons take memory.
    const Heightfield solid(rcAllocHeightfield());
    return solid && Rasterize(ctx, cfg, settings, vertices, indices, *solid) &&
           Partition(ctx, cfg, settings.partition, *solid, open);
}

// The width of the thinnest region, in metres: twice the deepest span's distance from its region's
// border, less one span. Spans are visited from the borders inwards, breadth first.
float ThinnestRegion(const rcCompactHeightfield& open) {
    const int spans = open.spanCount;
    // Zero means not reached yet. Border spans get 1, and each step inwards adds 1.
    std::vector<int> depth(static_cast<std::size_t>(spans), 0);
    std::vector<int> queue;
    auto neighbour = [&](const rcCompactSpan& s, int x, int y, int dir) {
        if (rcGetCon(s, dir) == RC_NOT_CONNECTED) return -1;
        const int nx = x + rcGetDirOffsetX(dir), ny = y + rcGetDirOffsetY(dir);
        // A connection stores the neighbour's place within its column, so the column's first index
        // is added to get an index into open.spans.
        return static_cast<int>(open.cells[nx + ny * open.width].index) + rcGetCon(s, dir);
    };
    // Spans do not know their own column, yet the walk below needs it to find neighbours, so x and
    // y are kept here as a pair per span.
    std::vector<int> column(static_cast<std::size_t>(spans) * 2);
    for (int y = 0; y < open.height; ++y)
        for (int x = 0; x < open.width; ++x) {
            const rcCompactCell& c = open.cells[x + y * open.width];
            for (int i = static_cast<int>(c.index); i < static_cast<int>(c.index + c.count); ++i) {
                column[2 * static_cast<std::size_t>(i)] = x;
                column[2 * static_cast<std::size_t>(i) + 1] = y;
                const rcCompactSpan& s = open.spans[i];
                // Spans outside any region, such as those the erosion removed, and Recast's border
                // regions are not measured.
                if (s.reg == 0 || (s.reg & RC_BORDER_REG)) continue;
                for (int dir = 0; dir < 4; ++dir) {
                    const int n = neighbour(s, x, y, dir);
                    // A missing neighbour or one of another region makes this a border span. The
                    // break queues it once even when several sides are open.
                    if (n < 0 || open.spans[n].reg != s.reg) {
                        depth[static_cast<std::size_t>(i)] = 1;
                        queue.push_back(i);
                        break;
                    }
                }
            }
        }
    // Region ids index this directly, hence one more than the highest id. Slot 0 stays at zero.
    std::vector<int> deepest(static_cast<std::size_t>(open.maxRegions) + 1, 0);
    // The queue grows while it is read. First in, first out means a span is reached by its
    // shortest way from a border, so its first depth is final.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const rcCompactSpan& s = open.spans[i];
        const int d = depth[static_cast<std::size_t>(i)];
        deepest[s.reg] = std::max(deepest[s.reg], d);
        for (int dir = 0; dir < 4; ++dir) {
            const int n = neighbour(s, column[2 * static_cast<std::size_t>(i)],
                                    column[2 * static_cast<std::size_t>(i) + 1], dir);
            // Staying inside the region measures each region by itself, and skipping spans with a
            // depth lets each enter the queue once, which ends the loop.
            if (n < 0 || open.spans[n].reg != s.reg || depth[static_cast<std::size_t>(n)] != 0) continue;
            depth[static_cast<std::size_t>(n)] = d + 1;
            queue.push_back(n);
        }
    }
    float thinnest = std::numeric_limits<float>::infinity();
    // A strip five cells wide has depths 1, 2, 3, 2, 1, so 2 * 3 - 1 = 5 cells, or 1.25 m at 0.25
    // m voxels. Unused ids stay at 0 and are skipped; with no region at all the result is
    // infinity.
    for (const int d : deepest)
        if (d > 0) thinnest = std::min(thinnest, static_cast<float>(2 * d - 1) * open.cs);
    return thinnest;
}

// The regions' outlines, simplified into convex polygons.
NavBuildStatus Polygonize(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& open, rcPolyMesh& mesh) {
    const ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return NavBuildStatus::Failed;
    // No outline means the filters and the erosion left nothing to stand on. That is a valid
    // outcome, kept apart from Failed so that Build can cache it.
    if (contours->nconts == 0) return NavBuildStatus::NothingWalkable;
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, mesh)) return NavBuildStatus::Failed;
    return mesh.npolys == 0 ? NavBuildStatus::NothingWalkable : NavBuildStatus::Built;
}

// The whole bake, from triangles to the bytes of a tile.
NavBuildStatus Bake(const NavAgentSettings& agent, const NavBakeSettings& settings, const NavBakeGrid& grid,
                    int area, const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                    NavBakeCache::Result& result) {
    // Filled only at the very end, so the tile stays empty for each status other than Built.
    std::vector<unsigned char>& bytes = result.tile;
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    const std::vector<float> flat = Flatten(vertices);
    const rcConfig cfg = MakeConfig(agent, settings, grid);

    const CompactHeightfield open(rcAllocCompactHeightfield());
    if (!open || !Voxelize(ctx, cfg, settings, flat, indices, *open)) return NavBuildStatus::Failed;
    // Has to follow Voxelize, which assigns the region ids this reads.
    if (settings.measureRegions) result.thinnestRegion = ThinnestRegion(*open);
    const PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh) return NavBuildStatus::Failed;
    if (const NavBuildStatus status = Polygonize(ctx, cfg, *open, *mesh); status != NavBuildStatus::Built)
        return status;
    // Heights sampled inside each polygon, so that points on slopes and steps sit on the surface.
    const PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return NavBuildStatus::Failed;
    // Must come before CreateTile, which copies the areas and flags into the tile.
    AssignArea(*mesh, area);

    int size = 0;
    const NavTileBytes tile = CreateTile(agent, cfg, *mesh, *detail, size);
    if (!tile) return NavBuildStatus::Failed;
    // The cached result keeps plain bytes in a vector; Detour's own buffer is freed on return.
    bytes.assign(tile.get(), tile.get() + size);
    return NavBuildStatus::Built;
}

// A surface of its own over a copy of the tile: surfaces never share their search state.
NavBuildStatus Load(const NavBakeCache::Result& result, std::unique_ptr<NavMeshData>& baked) {
    // A cached NothingWalkable goes straight back, and baked stays null as Build left it.
    if (result.status != NavBuildStatus::Built) return result.status;
    const int size = static_cast<int>(result.tile.size());
    // Comes from Detour's allocator, like the buffer CreateTile wraps, so NavTileBytes can own
    // either kind.
    NavTileBytes tile(static_cast<unsigned char*>(dtAlloc(result.tile.size(), DT_ALLOC_PERM)));
    if (!tile) return NavBuildStatus::Failed;
    std::memcpy(tile.get(), result.tile.data(), result.tile.size());
    baked = NavMeshData::FromTile(std::move(tile), size);
    if (!baked) return NavBuildStatus::Failed;
    baked->SetThinnestRegion(result.thinnestRegion);
    return NavBuildStatus::Built;
}

} // namespace

NavBakeGrid NavMeshBuilder::GridOf(const std::vector<Vec3>& vertices, const NavBakeSettings& settings) {
    NavBakeGrid grid;
    grid.voxelSize = settings.voxelSize;
    Vec3 lo = vertices.empty() ? Vec3{} : vertices.front(), hi = lo;
    for (const Vec3& v : vertices) {
        // Tested before min and max, whose comparisons with a NaN could hide it. The early return
        // leaves the rest of the grid unset, which is fine because LimitOf looks at finite first.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            grid.finite = false;
            return grid;
        }
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Taken without the margin, so the extent limit applies to the geometry itself.
    grid.span = hi - lo;
    grid.min = lo - Vec3::One() * kBoundsMargin;
    grid.max = hi + Vec3::One() * kBoundsMargin;
    const float cell = settings.voxelSize;
    if (settings.alignGrid && cell > 0) {
        // Rounds down, so the margin can only grow: with 0.25 m cells, a start of -0.1 becomes
        // floor(-0.4) * 0.25 = -0.25. Height is left alone, as the alignment concerns walls seen
        // from above.
        grid.min.x = std::floor(grid.min.x / cell) * cell;
        grid.min.z = std::floor(grid.min.z / cell) * cell;
    }
    // Counted only where the count fits an int: a wider grid is refused by its extent first.
    const bool countable = grid.span.x <= kMaxBakeExtent && grid.span.y <= kMaxBakeExtent &&
                           grid.span.z <= kMaxBakeExtent && cell > 0;
    if (countable) {
        float min[3], max[3];
        Put(grid.min, min);
        Put(grid.max, max);
        // Counts cells along x into width and along z into height.
        rcCalcGridSize(min, max, cell, &grid.width, &grid.height);
    }
    return grid;
}

// The order matters: width and height are counted only for a finite grid within the extent and
// with a positive voxel size, so those cases are answered before the counts are read.
NavBakeLimit NavMeshBuilder::LimitOf(const NavBakeGrid& grid) {
    if (!grid.finite) return NavBakeLimit::NotFinite;
    if (grid.span.x > kMaxBakeExtent || grid.span.y > kMaxBakeExtent || grid.span.z > kMaxBakeExtent)
        return NavBakeLimit::Extent;
    if (grid.voxelSize <= 0 || grid.width > kMaxBakeCells || grid.height > kMaxBakeCells)
        return NavBakeLimit::Cells;
    return NavBakeLimit::None;
}

bool NavMeshBuilder::WithinBakeBounds(const std::vector<Vec3>& vertices, float voxelSize) {
    NavBakeSettings settings;
    settings.voxelSize = voxelSize;
    return LimitOf(GridOf(vertices, settings)) == NavBakeLimit::None;
}

NavBuildStatus NavMeshBuilder::Build(const NavAgentSettings& agent, int area,
                                     const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                     std::unique_ptr<NavMeshData>& baked) {
    // For honours an Override, so forced settings reach each caller that does not choose its own.
    return Build(agent, NavBakeSettings::For(agent), area, vertices, indices, baked);
}

NavBuildStatus NavMeshBuilder::Build(const NavAgentSettings& agent, const NavBakeSettings& settings, int area,
                                     const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                     std::unique_ptr<NavMeshData>& baked) {
    // Cleared first, so a return without a surface leaves null and not the caller's previous one.
    baked.reset();
    if (vertices.empty() || indices.size() < 3) return NavBuildStatus::NothingWalkable;
    const NavBakeGrid grid = GridOf(vertices, settings);
    // Refused before hashing and before Recast allocates anything. TooLarge also stands for
    // coordinates that are not finite.
    if (LimitOf(grid) != NavBakeLimit::None) return NavBuildStatus::TooLarge;
    const NavBakeInput input{agent, settings, area, vertices, indices};
    if (const NavBakeCache::Result* cached = NavBakeCache::Find(input)) return Load(*cached, baked);
    NavBakeCache::Result result;
    result.status = Bake(agent, settings, grid, area, vertices, indices, result);
    // A failure is not stored, so the next call with the same input tries again, while
    // NothingWalkable is remembered like a built tile.
    if (result.status == NavBuildStatus::Failed) return result.status;
    // Load must run before Store, which moves the result and its tile bytes away.
    const NavBuildStatus status = Load(result, baked);
    NavBakeCache::Store(input, std::move(result));
    return status;
}

} // namespace engine
