// The warm-up of a level with three AI teams on the arena with six drop zones.

#include "game/level/Section.h"
#include "game/level/SpawnPosition.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/MathAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Stops after the warm-up and never calls Go, so the tests see the level as it stands between
// being built and being played.
class WarmupWithThreeAITeams : public ::testing::Test {
protected:
    void SetUp() override { s.Warmup(steps::kThreeAITeamsLevel, steps::kSixZoneArena); }

    test::Scenario s;
};

TEST_F(WarmupWithThreeAITeams, BuildsOnePrincessAndOneRunnerPerTeam) {
    const CoreController& core = s.core();
    // The sizes are asserted first because the loop below indexes all these lists.
    ASSERT_EQ(core.AllPrincess.size(), 4u);
    ASSERT_EQ(core.AllCharacters.size(), 4u);
    ASSERT_EQ(core.AllAIs.size(), 3u);
    ASSERT_EQ(core.CurrentDropZone.size(), 4u);
    EXPECT_EQ(core.AllCharacters[0], core.CurrentPlayer->character) << "the player's runner comes first";
    for (int t = 0; t < 4; ++t) {
        const auto i = static_cast<std::size_t>(t);
        EXPECT_EQ(core.AllPrincess[i]->team->TeamIdx, t);
        EXPECT_EQ(core.AllCharacters[i]->team->TeamIdx, t);
        EXPECT_EQ(core.AllCharacters[i]->princess, core.AllPrincess[i]) << "team " << t;
        // The player's team has no entry in AllAIs, so that list lags one behind the others: team
        // 3's AI is AllAIs[2].
        if (t > 0) {
            EXPECT_EQ(core.AllAIs[i - 1]->character, core.AllCharacters[i]) << "team " << t;
        }
    }
}

TEST_F(WarmupWithThreeAITeams, PutsEachTeamOnTheSpotsOfItsDropZone) {
    const CoreController& core = s.core();
    ASSERT_EQ(core.CurrentDropZone.size(), 4u);
    ASSERT_EQ(core.AllPrincess.size(), 4u);
    ASSERT_EQ(core.AllCharacters.size(), 4u);
    // One index serves all three lists: zone t, princess t and runner t belong to the same team.
    for (std::size_t t = 0; t < 4; ++t) {
        const DropZone& zone = *core.CurrentDropZone[t];
        EXPECT_EQ(zone.princess, core.AllPrincess[t]) << "team " << t;
        EXPECT_TRUE(engine::Near(core.AllPrincess[t]->Node().Position(),
                                 zone.spawnPositionPrincess->Node().Position()))
            << "princess of team " << t;
        EXPECT_TRUE(engine::Near(steps::BodyPosition(*core.AllCharacters[t]),
                                 zone.spawnPositionChara->Node().Position()))
            << "runner of team " << t;
        // The link is checked from the spot's side too: it must know the runner standing on it.
        EXPECT_TRUE(zone.spawnPositionChara->character == core.AllCharacters[t]) << "team " << t;
    }
}

TEST_F(WarmupWithThreeAITeams, PutsTheTwoSpareDropZonesAway) {
    const CoreController& core = s.core();
    const std::vector<engine::Ref<DropZone>>& all = core.CurrentSection->dropZone;
    ASSERT_EQ(all.size(), 6u);
    int inUse = 0;
    for (const engine::Ref<DropZone>& zone : all) {
        // A zone must be active exactly when a team uses it, so this one flag checks the four
        // zones in play and the two spare ones alike.
        const bool used = std::find(core.CurrentDropZone.begin(), core.CurrentDropZone.end(), zone) !=
                          core.CurrentDropZone.end();
        inUse += used ? 1 : 0;
        EXPECT_EQ(zone->GetSceneObject().activeInHierarchy(), used) << zone->GetSceneObject().GetName();
    }
    // Catches a zone given to two teams, or one from outside this arena: the list of current zones
    // would still have four entries, but fewer than four would be found here.
    EXPECT_EQ(inUse, 4);
}

TEST_F(WarmupWithThreeAITeams, LeavesEveryRunnerStillAndNobodyListeningToTouches) {
    EXPECT_EQ(s.core().GetCurrentInputsListener(), nullptr);
    // Lets the physics run without starting the level, so a runner that was left with a push or an
    // order would be moving by now.
    s.RunFor(0.5f);
    for (const engine::Ref<Character>& runner : s.core().AllCharacters) {
        const engine::Vec3 v = steps::BodyVelocity(*runner);
        // Only the speed along the ground counts; vertical movement, such as settling on the
        // floor, is left out.
        EXPECT_NEAR(std::hypot(v.x, v.z), 0.0f, 1e-4f) << "team " << runner->team->TeamIdx;
    }
}

TEST_F(WarmupWithThreeAITeams, WritesNoWarningOrError) {
    // The log is not cleared in this fixture, so lines from building the scenario count as well.
    // ADD_FAILURE does not stop the loop, so each offending line is reported.
    for (const engine::LogLine& line : s.world().log().Lines())
        if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text << " (" << line.context << ")";
}

} // namespace
