/*
 * Covers the lookups and defaults of the game's definition records. GetLevel treats the level rows
 * as consecutive ranges, each levelCount long, and returns the row whose range holds the index;
 * GetTeamDef is a checked lookup by team id. The fixture joins an empty CoreDef to a
 * ProgressionDef that each test fills, while the tests on defaults and field names build untouched
 * records.
 */
#include "game/flow/GameDefinitions.h"

#include "game/characters/AI.h"
#include "game/characters/Player.h"
#include "game/flow/CoreDef.h"
#include "game/flow/ProgressionDef.h"
#include "game/food/ItemFood.h"
#include "game/princess/Princess.h"
#include "platform/scene/Fields.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

class GameDefinitions : public ::testing::Test {
protected:
    // The definition only refers to the progression, which the fixture owns. Both members are
    // already built when the constructor body runs.
    GameDefinitions() { def->progression = progression.get(); }

    // Replaces the whole table, so the cases of one test do not mix. Other fields of a row keep
    // their defaults.
    void SetLevelCounts(const std::vector<int>& counts) {
        progression->levels.clear();
        for (int count : counts)
            progression->levels.emplace_back().levelCount = count;
    }
    // The row index GetLevel picked.
    std::ptrdiff_t RowOf(std::int64_t index) const {
        // Subtracting the addresses gives the index only because GetLevel returns a reference to
        // the row inside the vector; a copy would make this meaningless.
        return &def->GetLevel(index) - progression->levels.data();
    }

    test::TestWorld world;
    std::unique_ptr<ProgressionDef> progression = std::make_unique<ProgressionDef>();
    std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
};

// With counts {3, 2}, row 0 covers indices 0 to 2 and row 1 covers 3 and 4. In {2, 0, 3} the
// middle row covers nothing, so index 2 goes straight to row 2. The two rows of 2000000000 end at
// 4000000000, above the 32-bit signed limit of 2147483647, so the running total needs 64 bits.
TEST_F(GameDefinitions, GetLevelMapsEachIndexToTheRowCoveringIt) {
    const struct {
        std::vector<int> counts;
        std::int64_t index;
        std::ptrdiff_t row;
    } cases[] = {
        {{3, 2}, 0, 0},
        {{3, 2}, 2, 0},
        {{3, 2}, 3, 1},
        {{3, 2}, 4, 1},
        {{3, 2}, 5, 1},    // past the end: the last row
        {{3, 2}, 1000, 1}, // and for every higher index
        {{3, 2}, -1, 0},   // negative: the first row
        {{0, 4}, 0, 1},    // an empty first row is never served
        {{4, 0}, 3, 0},
        {{4, 0}, 4, 1}, // an empty last row serves everything from its start
        {{4, 0}, 99, 1},
        {{2, 0, 3}, 1, 0},
        {{2, 0, 3}, 2, 2},
        {{5}, std::int64_t{1} << 40, 0},
        // Starts beyond 32 bits.
        {{2000000000, 2000000000, 1}, 3999999999, 1},
        {{2000000000, 2000000000, 1}, 4000000000, 2},
    };
    for (const auto& c : cases) {
        SetLevelCounts(c.counts);
        EXPECT_EQ(RowOf(c.index), c.row)
            << "index " << c.index << " in a table of " << c.counts.size() << " rows";
    }
}

TEST_F(GameDefinitions, GetLevelOnAnEmptyTableIsAnOutOfRangeError) {
    // The fallback to the first or last row needs at least one row to exist.
    EXPECT_THROW(def->GetLevel(0), std::out_of_range);
}

TEST_F(GameDefinitions, GetTeamDefServesEveryTeamOfTheTableAndNoOther) {
    def->teams.resize(2);
    def->teams[1].color = engine::Colour(0, 0, 1);
    // Comparing addresses shows that the table's own entry is served, not a copy.
    EXPECT_EQ(&def->GetTeamDef(0), &def->teams[0]);
    EXPECT_EQ(def->GetTeamDef(1).color, engine::Colour(0, 0, 1));
    EXPECT_THROW(def->GetTeamDef(2), std::out_of_range);
    EXPECT_THROW(def->GetTeamDef(-1), std::out_of_range);
}

// Stands outside the fixture, whose constructor sets the progression that must be unset here.
TEST(GameDefinitionsDefaults, AFreshRecordHoldsTheRulesDefaults) {
    test::TestWorld world;
    const CoreDef def;
    EXPECT_FALSE(def.stackBurgers);
    EXPECT_TRUE(def.LoseBurgersOnCollide);
    EXPECT_FLOAT_EQ(def.stunDuration, 1.5f);
    EXPECT_FLOAT_EQ(def.camDistanceOnWin, 55.0f);
    EXPECT_EQ(def.minMaxScalePrincess, engine::Vec2(0.5f, 2.0f));
    EXPECT_TRUE(def.teams.empty());
    EXPECT_FLOAT_EQ(def.sectionEndingDuration, 0.5f);
    EXPECT_FLOAT_EQ(def.sectionTransitionDuration, 1.0f);
    EXPECT_FALSE(def.progression.IsSet());
    EXPECT_FALSE(def.showHumanHand);
    EXPECT_FLOAT_EQ(def.AI.chanceToGoToRandomPosition, 0.1f);
    EXPECT_FLOAT_EQ(def.items.timerSpawnItemRandomAdd, 0.5f);
    // Zero marks a value that the content has to supply; the rules above have usable defaults of
    // their own.
    EXPECT_EQ(def.princess.maxFood, 0);
    EXPECT_EQ(def.currencies.currencyMultiplier, 0);
    EXPECT_EQ(def.GetTypeInfo().name, "CoreDef");

    const LevelDef level;
    EXPECT_EQ(level.nbrAI, 1);
    EXPECT_EQ(level.levelCount, 0);
    EXPECT_EQ(DifficultyPoolElem{}.weight, 1);

    const ProgressionDef progression;
    EXPECT_TRUE(progression.replaySameLevelsAfterGameOver);
    EXPECT_FALSE(progression.removePreviousSectionsForNextGame);
    EXPECT_THAT(progression.sectionDirs, ::testing::SizeIs(1));
}

TEST(GameDefinitionsFields, CoreDefListsItsFieldsUnderTheirContentNamesInOrder) {
    test::TestWorld world;
    CoreDef def;
    std::vector<engine::FieldAccess> fields;
    engine::FieldCollector collector(fields);
    def.Fields(collector);
    std::vector<std::string> names;
    for (const engine::FieldAccess& f : fields)
        names.emplace_back(f.name);
    // ElementsAre checks number, order and spelling, capitals included. A field added, renamed or
    // moved in CoreDef must be changed here as well.
    EXPECT_THAT(names, ::testing::ElementsAre("player", "AI", "princess", "items", "stackBurgers",
                                              "LoseBurgersOnCollide", "stunDuration", "templateStunFX",
                                              "camDistanceOnWin", "minMaxScalePrincess", "teams",
                                              "sectionEndingDuration", "sectionTransitionDuration",
                                              "currencies", "progression", "showHumanHand"));
}

} // namespace
