#include "game/characters/AI.h"
#include "game/characters/Character.h"
#include "game/flow/CoreController.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/level/Section.h"
#include "game/level/SpawnPosition.h"
#include "game/princess/Princess.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

// A level of two arenas: when the first ends, the teams move to the drop zones of the second.
TEST(SectionTransition, CarriesTheTeamsOverToTheNextArenaAndResumesPlay) {
    test::Scenario s;
    CoreController& core = s.core();
    engine::AssetDatabase& content = s.world().ContentDatabase();
    core.debugForcedLevel = {content.Get<Section>("sections/Meadow"),
                             content.Get<Section>("sections/Courtyard")};
    s.Warmup(0);
    s.Go();
    const engine::Ref<Princess> playerPrincess = core.AllPrincess[0];

    core.EndSection();
    s.RunFor(core.def->sectionEndingDuration + 0.1f);
    ASSERT_EQ(core.CurrentSectionIndex, 1);
    EXPECT_EQ(core.CurrentSection->difficulty, content.Get<Section>("sections/Courtyard")->difficulty);
    ASSERT_EQ(core.CurrentDropZone.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        const engine::Ref<DropZone> zone = core.CurrentDropZone[t];
        EXPECT_EQ(zone->princess, core.AllPrincess[t]);
        EXPECT_EQ(core.AllPrincess[t]->Node().Position(), zone->spawnPositionPrincess->Node().Position());
        EXPECT_EQ(zone->spawnPositionChara->character, core.AllCharacters[t]);
    }
    EXPECT_EQ(core.AllPrincess[0], playerPrincess) << "the princesses carry over";
    EXPECT_EQ(core.GetCurrentInputsListener(), nullptr) << "nobody steers during the transition";

    s.RunFor(core.def->sectionTransitionDuration + 0.1f);
    EXPECT_NE(core.GetCurrentInputsListener(), nullptr) << "play resumes";
    for (const engine::Ref<SpawnItem>& spawner : core.itemsController->AllSpawnItem) {
        EXPECT_TRUE(spawner->isActif);
        EXPECT_TRUE(spawner->GetSceneObject().Node().IsChildOf(core.CurrentSection->Node()));
    }
    for (const auto& line : s.world().log().Lines())
        if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text << " (" << line.context << ")";
}
