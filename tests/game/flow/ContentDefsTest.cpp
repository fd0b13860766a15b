/*
 * Checks the game's real content, not its code: the values a designer may edit must still fit
 * together. The fixture loads the core definition from the asset database of a TestWorld, and the
 * tests read its rules, teams and level table from there. Several checks tie one table to another,
 * such as the AI count of a level row to the number of teams.
 */
#include "game/flow/CoreDef.h"
#include "game/flow/ProgressionDef.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <tuple>

namespace {

class ContentDefs : public ::testing::Test {
protected:
    test::TestWorld world;
    // Each call of Content() opens a new database, so the one database is kept.
    engine::AssetDatabase& content = world.Content();
    engine::Ref<CoreDef> def = content.Get<CoreDef>("defs/CoreDef");
};

TEST_F(ContentDefs, CoreDefLoadsWithItsProgression) {
    ASSERT_TRUE(def.alive());
    EXPECT_EQ(def->GetProgression(), content.Get<ProgressionDef>("defs/ProgressionDef"));
    EXPECT_FLOAT_EQ(def->stunDuration, 1.5f);
    EXPECT_EQ(def->princess.maxFood, 20);
    EXPECT_GT(def->player.maxMoveSpeed, def->AI.maxMoveSpeed) << "the player outruns the AIs";
    EXPECT_LE(def->AI.minMaxBeforeDrop.x, def->AI.minMaxBeforeDrop.y);
}

// The spread between the strongest and weakest channel tells a colour from a grey, whose spread is
// 0. The set keeps one entry per RGB triple, so two teams sharing a colour make it smaller than
// the team list.
TEST_F(ContentDefs, EveryTeamHasAVisibleColourOfItsOwn) {
    ASSERT_FALSE(def->teams.empty());
    std::set<std::tuple<float, float, float>> colours;
    for (const TeamDef& team : def->teams) {
        EXPECT_GT(team.color.a, 0.0f);
        // A colour, not a grey; dark enough to stand out on the floors (checked by the readability test).
        EXPECT_GT(std::max({team.color.r, team.color.g, team.color.b}) -
                      std::min({team.color.r, team.color.g, team.color.b}),
                  0.3f)
            << "a colour";
        for (const engine::Ref<engine::Material>& m :
             {team.materialCharacter, team.materialPrincess, team.materialPlatform})
            EXPECT_TRUE(m.alive()) << "every team has its three materials";
        colours.insert({team.color.r, team.color.g, team.color.b});
    }
    EXPECT_EQ(colours.size(), def->teams.size());
}

TEST_F(ContentDefs, TheLevelTableStartsWithOneAiTeamAndNeverNeedsMoreTeamsThanDefined) {
    const std::vector<LevelDef>& levels = def->GetProgression()->levels;
    ASSERT_GE(levels.size(), 10u);
    EXPECT_EQ(def->GetLevel(0).nbrAI, 1);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& row = levels[i];
        EXPECT_GT(row.levelCount, 0) << "row " << i << " would never be played";
        EXPECT_GE(row.nbrAI, 1) << "row " << i;
        // The added one is the player's own team: a row with 3 AI teams needs 4 team definitions.
        EXPECT_LE(static_cast<std::size_t>(row.nbrAI) + 1, def->teams.size()) << "row " << i;
        EXPECT_GE(row.sectionCount, 1) << "row " << i;
        EXPECT_FALSE(row.randomDiffPool.empty()) << "row " << i;
    }
    // An index far beyond the table falls to the last row.
    EXPECT_EQ(def->GetLevel(std::int64_t{1} << 40).nbrAI, 3) << "the last row keeps three AI teams";
}

} // namespace
