/*
 * Checks that TeamHandler copies the chosen team's record out of the shared CoreDef, so later
 * edits to the rules don't reach it.
 */
#include "game/characters/TeamHandler.h"
#include "game/flow/CoreDef.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TeamHandler, SetTeamTakesTheIndexAndACopyOfThatTeamsRecord) {
    test::TestWorld world;
    auto def = std::make_unique<CoreDef>();
    // Three records make 2 the highest valid index.
    def->teams.resize(3);
    def->teams[2].color = {0.1f, 0.2f, 0.3f, 1};
    const engine::Ref<TeamHandler> team = world.CreateWith<TeamHandler>("Runner");
    team->coreDef = def.get();

    team->SetTeam(2);
    EXPECT_EQ(team->TeamIdx, 2);
    EXPECT_FLOAT_EQ(team->TeamDef.color.b, 0.3f);
    def->teams[2].color.b = 0.9f;
    EXPECT_FLOAT_EQ(team->TeamDef.color.b, 0.3f) << "a copy, not a view";
}
