/*
 * Replays the delivery effect chosen by team index, ignoring an index outside the list or an
 * effect no longer alive.
 */
#include "game/level/DropZoneAllTeam.h"

#include "platform/scene/TypeInfoImpl.h"

#include <cstddef>

RF_OBJECT_IMPL(DropZoneAllTeam)

void DropZoneAllTeam::DidDrop(int teamIdx) {
    if (teamIdx < 0 || static_cast<std::size_t>(teamIdx) >= fxForTeamId.size()) return;
    const engine::Ref<engine::ParticleSystem>& fx = fxForTeamId[static_cast<std::size_t>(teamIdx)];
    if (!fx.alive()) return;
    fx->Stop();
    fx->Play();
}
