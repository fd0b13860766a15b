/*
 * Plays a whole level in two stages: what the warm-up sets up, and a match in which the player
 * stays idle until the AI has won. Both tests also go through the log and report each line above
 * Info level as a failure.
 */
#include "game/characters/AI.h"
#include "game/characters/Player.h"
#include "game/flow/CoreController.h"
#include "game/level/DropZone.h"
#include "game/level/Section.h"
#include "game/princess/Princess.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

TEST(Level, WarmupBuildsTheTeamsOnTheirDropZones) {
    test::Scenario s;
    s.Warmup(0);
    CoreController& core = s.core();
    ASSERT_TRUE(core.CurrentSection.alive());
    ASSERT_EQ(core.AllPrincess.size(), 2u);
    ASSERT_EQ(core.AllCharacters.size(), 2u);
    ASSERT_EQ(core.CurrentDropZone.size(), 2u);
    // Drop zones and princesses share their index, so entry t in both lists belongs to the same
    // team.
    for (std::size_t t = 0; t < core.CurrentDropZone.size(); ++t)
        EXPECT_EQ(core.CurrentDropZone[t]->princess, core.AllPrincess[t]);
    EXPECT_EQ(core.GetCurrentInputsListener(), nullptr) << "nobody steers during the warm-up";
    for (const auto& line : s.world().log().Lines())
        if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text << " (" << line.context << ")";
}

TEST(Level, AnAIPlayingAloneFillsItsPrincessAndEndsTheLevel) {
    test::Scenario s;
    s.Warmup(0);
    s.Go();
    EXPECT_NE(s.core().GetCurrentInputsListener(), nullptr);
    const bool ended = s.RunUntilLevelEnds(240);
    ASSERT_TRUE(ended) << "food at the AI's princess: " << s.core().AllPrincess[1]->currentFood;
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[1]) << "the idle player cannot win";
    std::size_t shown = 0;
    // The counter only moves for lines that are not Info, so at most ten are reported.
    for (const auto& line : s.world().log().Lines())
        if (line.level != engine::LogLevel::Info && shown++ < 10)
            ADD_FAILURE() << line.text << " (" << line.context << ")";
}
