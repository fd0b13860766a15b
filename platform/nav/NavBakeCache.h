#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/nav/NavAgentSettings.h"
#include "platform/nav/NavBakeSettings.h"

namespace engine {

enum class NavBuildStatus { Built, NothingWalkable, Failed, TooLarge };

// What one bake reads: the agent, the voxels and passes, the area and the world-space triangles of the
// colliders.
struct NavBakeInput {
    const NavAgentSettings& agent;
    const NavBakeSettings& settings;
    int area;
    const std::vector<Vec3>& vertices;
    const std::vector<int>& indices;

    std::uint64_t Hash() const;
};

// The bakes made so far in this process, so that a section warmed up again (the same colliders in the
// same places) reuses its surface instead of baking it anew. Entries match their input exactly, byte
// for byte; a moved platform or obstacle is new input and bakes again. The oldest entries go first
// once the cache holds kCapacity of them.
class NavBakeCache {
public:
    static constexpr std::size_t kCapacity = 32;

    struct Result {
        NavBuildStatus status = NavBuildStatus::Failed;
        std::vector<unsigned char> tile; // the baked tile's bytes; empty unless Built
        float thinnestRegion = -1;       // metres, when the settings asked for it; else -1
    };

    // The stored result for this input; nullptr on a miss.
    static const Result* Find(const NavBakeInput& input);
    static void Store(const NavBakeInput& input, Result result);
    static std::size_t Size();
    // Forgets every bake, so the next one of any input is a first bake (the benchmarks time those).
    static void Clear();
};

} // namespace engine
