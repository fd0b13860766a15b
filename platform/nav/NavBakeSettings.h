#pragma once

#include <optional>

#include "platform/nav/NavAgentSettings.h"

namespace engine {

// How the walkable area is split into regions before it becomes polygons. Watershed grows regions from
// the middle of open space (the best shapes, the slowest); layers sweep the area into non-overlapping
// layers (no distance field to build); monotone sweeps rows (the fastest, thin slivers by obstacles).
enum class NavPartition { Watershed, Layers, Monotone };

// The voxel size and the passes of one bake.
struct NavBakeSettings {
    float voxelSize = 0.5f / 3.0f;
    NavPartition partition = NavPartition::Watershed;
    // Marks spans beside a drop as unwalkable before the agent's radius is taken off. The erosion by
    // the radius already keeps runners that far from any drop, so the pass only costs time.
    bool filterLedges = true;
    // Starts the voxel grid on a whole number of voxels, so that walls authored on whole and half
    // metres fall on voxel edges instead of blocking a part-covered voxel beside them.
    bool alignGrid = false;
    // Splits borders longer than 12 m into shorter edges. Layers make few, large regions whose long
    // borders would then carry many more corners to triangulate, for no better paths.
    bool splitLongEdges = true;
    // Measures the thinnest region (NavMeshData::ThinnestRegion), for checks of the settings.
    bool measureRegions = false;

    // The careful bake: three voxels per radius, watershed regions, the ledge pass, long edges split.
    static NavBakeSettings Careful(const NavAgentSettings& agent);
    // The bake a surface gets: the careful one's reach and floor at a fraction of its time (see the
    // .cpp), or
    // the settings Override put in place.
    static NavBakeSettings For(const NavAgentSettings& agent);
    // The usual settings of a surface, before any Override.
    static NavBakeSettings Usual(const NavAgentSettings& agent);
    // Puts chosen settings in place of every surface's own choice, to compare bakes; none restores it.
    static void Override(std::optional<NavBakeSettings> settings);

    bool operator==(const NavBakeSettings&) const = default;
};

} // namespace engine
