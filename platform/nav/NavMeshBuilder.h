#pragma once

#include <memory>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/nav/NavAgentSettings.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMeshData.h"

namespace engine {

// The box and the voxel grid a bake covers: the vertices' bounds with a margin, started on a whole
// voxel when the settings align the grid. Metres; cells across (x) and along (z).
struct NavBakeGrid {
    bool finite = true; // every vertex is a finite number
    Vec3 span;          // the vertices' own extent
    Vec3 min, max;      // the grid's box
    int width = 0;      // cells, counted only for a finite span within NavMeshBuilder::kMaxBakeExtent
    int height = 0;
    float voxelSize = 0;
};

// Which limit a grid breaks, if any.
enum class NavBakeLimit { None, NotFinite, Extent, Cells };

// Bakes world-space triangles into one tile of walkable polygons for an agent. Input baked before in
// this process is not baked again: its tile comes from the bake cache.
class NavMeshBuilder {
public:
    // Triangles are wound so that cross(v1 - v0, v2 - v0) points out of the solid. Every polygon gets
    // `area` (0 walkable, 1 not walkable, 2 jump, up to 31); polygons of area 1 are never searched.
    static NavBuildStatus Build(const NavAgentSettings& agent, int area, const std::vector<Vec3>& vertices,
                                const std::vector<int>& indices, std::unique_ptr<NavMeshData>& baked);
    // A surface wider, longer or taller than this is not baked (TooLarge): its grid alone would take
    // gigabytes. Metres.
    static constexpr float kMaxBakeExtent = 1000.0f;
    // Nor one whose grid, at its voxel size, exceeds this many cells across or along.
    static constexpr int kMaxBakeCells = 4096;
    // The grid a bake of these vertices with these settings covers: the one computation of it, read
    // by the bake itself and by the checks of content at load.
    static NavBakeGrid GridOf(const std::vector<Vec3>& vertices, const NavBakeSettings& settings);
    // The limit above that the grid breaks; a bake is refused (TooLarge) unless None.
    static NavBakeLimit LimitOf(const NavBakeGrid& grid);
    // Whether triangles with these vertices can be baked at that voxel size (metres): finite, and
    // within both limits above.
    static bool WithinBakeBounds(const std::vector<Vec3>& vertices, float voxelSize);

    // The same with chosen voxels and passes instead of the agent's usual ones.
    static NavBuildStatus Build(const NavAgentSettings& agent, const NavBakeSettings& settings, int area,
                                const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                std::unique_ptr<NavMeshData>& baked);
};

} // namespace engine
