#pragma once

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// A delivery zone open to every team, and the delivery effect player a team's DropZone points to.
class DropZoneAllTeam : public engine::Component {
    RF_OBJECT(DropZoneAllTeam)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("fxForTeamId", fxForTeamId);
    }

    // Restarts the effect of that team from its beginning; nothing for a team without one.
    void DidDrop(int teamIdx);

    std::vector<engine::Ref<engine::ParticleSystem>> fxForTeamId; // by team index
};
