/*
 * Checks the burgers that an arena lays out itself, once for each listed arena and after the
 * warm-up only, before play starts. Each spot is asked for the food it made, which must be free,
 * registered with the ItemsController and lying on an unbroken walkable surface. The good and bad
 * ones are counted on the way and compared with the arena's expected numbers, then used to account
 * for every registered item.
 */
#include "game/flow/CoreController.h"
#include "game/food/FoodSpot.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/Section.h"
#include "platform/nav/NavMesh.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Arena {
    const char* name;
    int good, bad; // burgers laid out by the arena
};

class FoodSpotsOf : public ::testing::TestWithParam<Arena> {};

std::vector<engine::Ref<FoodSpot>> SpotsOf(const Section& section) {
    return section.GetSceneObject().GetComponentsInChildren<FoodSpot>(false);
}

} // namespace

// Laid-out burgers lie free where their spots are, count like spawned ones, and leave the walkable
// surface whole (they are made after the bake).
TEST_P(FoodSpotsOf, LayOutFreeRegisteredFoodBeforePlay) {
    const Arena arena = GetParam();
    test::Scenario s;
    s.Warmup(0, arena.name);
    const ItemsController& items = *s.core().itemsController;
    int good = 0, bad = 0;
    for (const engine::Ref<FoodSpot>& spot : SpotsOf(*s.core().CurrentSection)) {
        const engine::Ref<ItemFood> food = spot->Made();
        ASSERT_TRUE(food.alive()) << spot->GetSceneObject().GetName();
        (food->goodFood ? good : bad)++;
        EXPECT_FALSE(food->curCharacter.alive());
        EXPECT_FALSE(food->curSpawnItem.alive());
        EXPECT_NE(std::find(items.AllItems.begin(), items.AllItems.end(), food), items.AllItems.end());
        const engine::Vec3 at = spot->Node().Position();
        EXPECT_LT(engine::Vec3::Distance(food->Node().Position(), at), 0.01f);
        engine::NavMeshHit hit;
        // Finds the nearest walkable point within 1 unit. Over a hole that point would lie at the
        // rim, so the sideways shift measured next gives the hole away; height is left out because
        // only that shift matters.
        ASSERT_TRUE(engine::NavMesh::SamplePosition(at, hit, 1.0f));
        EXPECT_LT(engine::Vec3::Distance({hit.position.x, 0, hit.position.z}, {at.x, 0, at.z}), 0.05f)
            << "a hole in the walkable surface at " << spot->GetSceneObject().GetName();
    }
    EXPECT_EQ(good, arena.good);
    EXPECT_EQ(bad, arena.bad);
    int waiting = 0;
    for (const engine::Ref<SpawnItem>& spawner : items.AllSpawnItem)
        waiting += spawner->curItem.alive() ? 1 : 0;
    // Nothing else may be registered: with 20 good burgers and 6 spawners holding one, the list
    // must have 26 entries.
    EXPECT_EQ(items.AllItems.size(), static_cast<std::size_t>(good + bad + waiting));
}

// The last argument names each case after its arena, so a failure reads as Garden or Market
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Arenas, FoodSpotsOf,
                         ::testing::Values(Arena{"Garden", 20, 0}, Arena{"Orchard", 12, 0},
                                           Arena{"Meadow", 0, 0}, Arena{"Market", 0, 3},
                                           Arena{"Kitchen", 0, 4}),
                         [](const auto& param) { return std::string(param.param.name); });
