#pragma once

#include <memory>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/nav/NavAgentSettings.h"
#include "platform/nav/NavBakeCache.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMeshData.h"

namespace engine {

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
    // Whether triangles with these vertices can be baked at that voxel size (metres): finite, and
    // within both limits above.
    static bool WithinBakeBounds(const std::vector<Vec3>& vertices, float voxelSize);

    // The same with chosen voxels and passes instead of the agent's usual ones.
    static NavBuildStatus Build(const NavAgentSettings& agent, const NavBakeSettings& settings, int area,
                                const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                std::unique_ptr<NavMeshData>& baked);
};

} // namespace engine
