#include "game/flow/CoreDef.h"

#include "game/characters/AI.h"
#include "game/characters/Player.h"
#include "game/food/ItemFood.h"
#include "game/princess/Princess.h"

#include "platform/scene/TypeInfoImpl.h"

#include <stdexcept>
#include <string>

RF_OBJECT_IMPL(CoreDef)

const TeamDef& CoreDef::GetTeamDef(int teamdIdx) const {
    if (teamdIdx < 0 || static_cast<std::size_t>(teamdIdx) >= teams.size())
        throw std::out_of_range("CoreDef::GetTeamDef: no team " + std::to_string(teamdIdx) + " in " +
                                std::to_string(teams.size()) + " teams");
    return teams[static_cast<std::size_t>(teamdIdx)];
}

// Each row starts where the rows before it end. The last row whose start is at or before the index
// wins, so a row of levelCount 0 is skipped unless it is the last one.
const LevelDef& CoreDef::GetLevel(std::int64_t index) const {
    const std::vector<LevelDef>& levels = GetProgression()->levels;
    if (levels.empty()) throw std::out_of_range("CoreDef::GetLevel: the level table is empty");
    const LevelDef* candidate = nullptr;
    std::int64_t start = 0;
    for (const LevelDef& row : levels) {
        if (index < start) break;
        candidate = &row;
        start += row.levelCount;
    }
    return candidate ? *candidate : levels.front();
}
