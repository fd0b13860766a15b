#pragma once

#include "game/flow/CoreBehaviour.h"
#include "game/flow/GameDefinitions.h"

// The team of a runner or a princess: its index and that team's colour and materials.
class TeamHandler : public CoreBehaviour {
    RF_OBJECT(TeamHandler)

public:
    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
    }

    // Takes the team's record from the game's rules; throws std::out_of_range outside the team table.
    void SetTeam(int teamIdx);

    int TeamIdx = 0;   // 0: the player's team; 1 to N: the AI teams
    ::TeamDef TeamDef; // a copy of CoreDef.teams[TeamIdx]
};
