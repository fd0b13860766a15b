/*
 * Exercises the items controller as the registry of a level's spawners and live items. A section
 * hands over its spawner list through InitLevel, items made by the spawners show up in AllItems,
 * and an item leaves that list once it starts to be eaten. Two events tell listeners about items
 * that disappear or are taken. The tests read the lists right after a call, with no frame in
 * between, so the effects must be immediate.
 */
#include "game/food/ItemsController.h"
#include "game/food/ItemFood.h"
#include "game/food/SpawnItem.h"
#include "game/level/Section.h"
#include "game/princess/Princess.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Ref;

namespace {

// A section holding two normal spawners around a fountain.
class TheItemRegistry : public ::testing::Test {
protected:
    TheItemRegistry() {
        world.Frame(0.02f);
        // The fountain sits at index 1 and the normal spawners at 0 and 2, which the expected
        // first items rely on.
        for (const bool always : {false, true, false}) {
            const Ref<SpawnItem> spawner = arena.Spawner(always ? "Fountain" : "Spawner", {}, always);
            spawner->Node().SetParent(&section->Node());
        }
        section->spawnItems = section->GetAllSpawnItem();
    }

    test::TestWorld world;
    test::FoodArena arena{world};
    // Declared after the arena because its parent is the arena's game node, and members are built
    // in declaration order.
    const Ref<Section> section = world.CreateWith<Section>("Section", &arena.game.Node());
};

TEST_F(TheItemRegistry, AdoptsTheSectionsSpawnersInOrderAndSetsEachUp) {
    arena.controller->InitLevel(section);
    EXPECT_EQ(arena.controller->AllSpawnItem, section->spawnItems);
    for (const Ref<SpawnItem>& spawner : arena.controller->AllSpawnItem)
        EXPECT_EQ(spawner->itemsController, arena.controller);
    const std::vector<Ref<ItemFood>> expected{section->spawnItems[0]->curItem,
                                              section->spawnItems[2]->curItem};
    EXPECT_EQ(arena.controller->AllItems, expected) << "the normal spawners hold their first items";
}

TEST_F(TheItemRegistry, StartsAndStopsEverySpawner) {
    arena.controller->InitLevel(section);
    arena.controller->ActiveAllSpawner(true);
    for (const Ref<SpawnItem>& spawner : section->spawnItems)
        EXPECT_TRUE(spawner->isActif);
    // InitLevel already gave the two normal spawners an item, and starting the fountain adds the
    // third: 2 + 1 = 3.
    EXPECT_EQ(arena.controller->AllItems.size(), 3u) << "the fountain threw its first item";
    arena.controller->ActiveAllSpawner(false);
    for (const Ref<SpawnItem>& spawner : section->spawnItems)
        EXPECT_FALSE(spawner->isActif);
}

TEST_F(TheItemRegistry, ForgetsAnItemThatStartsToBeEatenAndAnnouncesIt) {
    const Ref<Princess> princess = arena.PrincessOf(0);
    const Ref<ItemFood> a = arena.Item();
    const Ref<ItemFood> b = arena.Item();
    const Ref<ItemFood> c = arena.Item();
    // Eaten before the listener is added, so a leaves the list without showing up in disappeared,
    // while c below does both.
    a->IsDrop(princess, 0.2f);
    std::vector<Ref<ItemFood>> disappeared;
    arena.controller->OnItemDidDisappear.Add(
        [&disappeared](Ref<ItemFood> item) { disappeared.push_back(item); });
    c->IsDrop(princess, 0.2f);
    EXPECT_EQ(arena.controller->AllItems, std::vector<Ref<ItemFood>>{b});
    EXPECT_EQ(disappeared, std::vector<Ref<ItemFood>>{c});
}

TEST_F(TheItemRegistry, AnnouncesATakenItemToItsListeners) {
    const Ref<ItemFood> item = arena.Item();
    // With no listener yet this call must pass quietly, and a listener added later must not
    // receive it.
    arena.controller->ItemWasTaken(item);
    std::vector<Ref<ItemFood>> taken;
    arena.controller->OnItemWasTaken.Add([&taken](Ref<ItemFood> i) { taken.push_back(i); });
    arena.controller->ItemWasTaken(item);
    EXPECT_EQ(taken, std::vector<Ref<ItemFood>>{item});
}

TEST_F(TheItemRegistry, ResetForgetsTheSectionsSpawnersAndEveryItemWithoutDestroyingThem) {
    arena.controller->InitLevel(section);
    // A copy, since Reset empties the controller's own list and the items are still needed to
    // check that they live.
    const std::vector<Ref<ItemFood>> items = arena.controller->AllItems;
    arena.controller->Reset();
    EXPECT_TRUE(arena.controller->AllSpawnItem.empty());
    EXPECT_TRUE(arena.controller->AllItems.empty());
    EXPECT_TRUE(section->spawnItems.empty()) << "the registry and the section share one list";
    for (const Ref<ItemFood>& item : items)
        EXPECT_TRUE(item.alive());
}

} // namespace
