#pragma once

namespace engine {

// The size and reach of the runners a surface is baked for.
struct NavAgentSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float stepHeight = 0.4f;
    float maxSlope = 45.0f; // degrees

    // Three voxels per radius: fine enough to keep gaps of one runner's width open.
    float VoxelSize() const { return radius / 3.0f; }

    // The settings of an agent type; nullptr for a type the game does not define. Type 0 is the runner.
    static const NavAgentSettings* Find(int agentTypeID) {
        static constexpr NavAgentSettings kRunner{};
        return agentTypeID == 0 ? &kRunner : nullptr;
    }
};

} // namespace engine
