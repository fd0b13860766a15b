#include "platform/nav/NavBakeSettings.h"

#include "platform/core/ProcessState.h"

namespace engine {
namespace {

struct Overridden {
    std::optional<NavBakeSettings> settings;
};

} // namespace

NavBakeSettings NavBakeSettings::Careful(const NavAgentSettings& agent) {
    return {agent.VoxelSize(), NavPartition::Watershed, true, false, true, false};
}

// Two voxels per radius on a grid aligned to whole voxels, monotone regions, no ledge pass and unsplit
// borders: about a quarter of the careful bake's time. On every authored arena the surface still
// reaches every spawner, drop zone and spawn position, covers over 98 % of the careful one's floor (the
// aligned grid keeps walls authored on half metres from eating a voxel beside them) and has no region
// thinner than a runner's radius: small regions merge into their neighbours, so the sweep's slivers
// do not survive. The careful bake stays for comparison.
NavBakeSettings NavBakeSettings::Usual(const NavAgentSettings& agent) {
    return {agent.radius / 2.0f, NavPartition::Monotone, false, true, false, false};
}

NavBakeSettings NavBakeSettings::For(const NavAgentSettings& agent) {
    if (const auto& forced = ProcessState::Get<Overridden>().settings) return *forced;
    return Usual(agent);
}

void NavBakeSettings::Override(std::optional<NavBakeSettings> settings) {
    ProcessState::Get<Overridden>().settings = settings;
}

} // namespace engine
