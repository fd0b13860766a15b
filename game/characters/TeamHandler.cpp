/*
 * Pairs a team index with a copy of that team's rules.
 */
#include "game/characters/TeamHandler.h"

#include "platform/scene/TypeInfoImpl.h"

RF_OBJECT_IMPL(TeamHandler)

void TeamHandler::SetTeam(int teamIdx) {
    TeamIdx = teamIdx;
    TeamDef = GetCoreDef()->GetTeamDef(teamIdx);
}
