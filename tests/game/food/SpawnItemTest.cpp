/*
 * Follows a spawner from its set-up through waiting, spawning and stopping, for the normal and the
 * fountain kind. InitSpawner links it to the controller and gives a normal spawner its first item,
 * then ActiveSpawner starts it. A normal spawner waits from the moment its item is taken, while a
 * fountain throws again after each wait whether or not the last item was taken. The gauge shows
 * the wait of a normal spawner. The last suite runs the same set-up on the authored templates.
 */
#include "game/food/SpawnItem.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/TestWorld.h"
#include "toolkit/UI/UIIncrementableGauge.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

using engine::Ref;
using engine::Vec3;

namespace {

// Frames of a quarter second, from a clock on a quarter, keep every time exact: waits of 1 s end on
// the fifth frame, the first past the wait.
constexpr float kQuarter = 0.25f;

class ASpawner : public ::testing::Test {
protected:
    // Puts the clock on a quarter before any spawner records a time, which the exact time
    // comparisons depend on.
    ASpawner() { world.Frame(kQuarter); }

    // Returns a running spawner with one item in the registry: a normal one makes it in
    // InitSpawner, a fountain in ActiveSpawner. The order matters, as a spawner needs its
    // controller before it can start.
    Ref<SpawnItem> Started(bool alwaysSpawn) {
        const Ref<SpawnItem> spawner =
            arena.Spawner(alwaysSpawn ? "Fountain" : "Spawner", {4, 0, -2}, alwaysSpawn);
        spawner->InitSpawner(arena.controller);
        spawner->ActiveSpawner(true);
        return spawner;
    }
    // Reads the gauge object's own active flag, so the state of its parents has no influence.
    bool GaugeShown(const Ref<SpawnItem>& spawner) const {
        return spawner->cooldown->GetSceneObject().activeSelf();
    }
    std::size_t Items() const { return arena.controller->AllItems.size(); }

    test::TestWorld world;
    test::FoodArena arena{world};
    // Stands at x = -10, away from the spawners, and takes items because a test calls PickUpItem,
    // not by walking into them.
    const test::TestRunner runner = arena.Runner("Runner", 1, {-10, 0, 0}, nullptr);
};

TEST_F(ASpawner, OfTheNormalKindHoldsAnItemAtItsSpawnPointFromItsSetUp) {
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {4, 0, -2}, false);
    spawner->InitSpawner(arena.controller);
    ASSERT_EQ(Items(), 1u);
    const Ref<ItemFood> item = arena.controller->AllItems[0];
    EXPECT_EQ(spawner->curItem, item);
    EXPECT_EQ(item->curSpawnItem, spawner);
    EXPECT_TRUE(item->Node().Position().Equals({4, 0.1f, -2}));
    // A kinematic body is not moved by gravity or collisions, so the item stays put until it is
    // taken.
    EXPECT_TRUE(item->body->isKinematic) << "it waits at the spawn point";
    EXPECT_TRUE(item->Node().IsChildOf(arena.dynamic.Node()));
    EXPECT_FALSE(spawner->isActif);
    EXPECT_FALSE(GaugeShown(spawner));
    EXPECT_EQ(spawner->cooldown->currentLevel, 1);
    EXPECT_EQ(spawner->cooldown->CurrentValue, 1);
}

TEST_F(ASpawner, OfTheFountainKindMakesNothingUntilItStartsThenThrowsAtOnce) {
    const Ref<SpawnItem> fountain = arena.Spawner("Fountain", {}, true);
    fountain->InitSpawner(arena.controller);
    EXPECT_EQ(Items(), 0u);
    fountain->ActiveSpawner(true);
    ASSERT_EQ(Items(), 1u);
    const Ref<ItemFood> item = fountain->curItem;
    // The thrown item has a body that physics can move, unlike the one a normal spawner holds in
    // place.
    EXPECT_FALSE(item->body->isKinematic);
    EXPECT_TRUE(item->needDisableBody);
    EXPECT_EQ(fountain->LastChangeTime, engine::Time::Now());
    EXPECT_TRUE(GaugeShown(fountain)) << "a fountain leaves its gauge as authored";
}

TEST_F(ASpawner, WhoseItemIsNeverTakenNeverSpawnsAgainNorShowsItsGauge) {
    const Ref<SpawnItem> spawner = Started(false);
    // Twenty frames are 5 s, several times the 1 s wait, so a timer that ran without a pick-up
    // would show.
    for (int frame = 0; frame < 20; ++frame) {
        world.Frame(kQuarter);
        ASSERT_FALSE(GaugeShown(spawner)) << "frame " << frame;
    }
    EXPECT_EQ(Items(), 1u);
}

TEST_F(ASpawner, WhoseItemIsTakenShowsAFullGaugeThatDrainsUntilTheNextItem) {
    const Ref<SpawnItem> spawner = Started(false);
    const Ref<ItemFood> first = spawner->curItem;
    // Taking the item clears curItem, restarts the wait from now and brings up the full gauge. The
    // item itself stays in the registry, so the count remains 1 until the spawner makes another.
    ASSERT_TRUE(first->PickUpItem(runner.character));
    EXPECT_TRUE(GaugeShown(spawner));
    EXPECT_EQ(spawner->cooldown->currentLevel, 0);
    EXPECT_EQ(spawner->cooldown->CurrentValue, 1);
    EXPECT_EQ(spawner->LastChangeTime, engine::Time::Now());
    EXPECT_FALSE(spawner->curItem.IsSet());

    // The gauge target is the share of the wait still left: after 0.25 s of 1 s it is 0.75. On the
    // fourth frame exactly 1 s has passed and the target is 0, but the next item needs more than
    // the full wait.
    for (const float remaining : {0.75f, 0.5f, 0.25f, 0.0f}) {
        world.Frame(kQuarter);
        ASSERT_EQ(Items(), 1u) << "still waiting with " << remaining << " of the gauge left";
        EXPECT_FLOAT_EQ(spawner->cooldown->targetValue, remaining);
        EXPECT_EQ(spawner->cooldown->targetLevel, 1);
        EXPECT_TRUE(GaugeShown(spawner));
    }
    world.Frame(kQuarter);
    ASSERT_EQ(Items(), 2u) << "made on the first frame past the wait";
    EXPECT_EQ(spawner->curItem, arena.controller->AllItems[1]);
    EXPECT_FALSE(GaugeShown(spawner));
    EXPECT_TRUE(spawner->curItem->body->isKinematic);
}

TEST_F(ASpawner, OfTheFountainKindThrowsAtEveryIntervalTakenOrNot) {
    const Ref<SpawnItem> fountain = Started(true);
    // The first item dates from the start. With 1 s waits the next comes on the fifth frame, index
    // 4, and as the wait restarts there, the one after comes five frames later, at index 9.
    const std::vector<std::size_t> itemsAfterFrame{1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
    for (std::size_t frame = 0; frame < itemsAfterFrame.size(); ++frame) {
        world.Frame(kQuarter);
        ASSERT_EQ(Items(), itemsAfterFrame[frame]) << "frame " << frame;
        // The pick-up happens once, right after the second throw, and the loop then goes on to
        // show that the third throw keeps its time.
        if (frame != 4) continue;
        // Taking the newest item restarts nothing but the gauge.
        const float waitStart = fountain->LastChangeTime;
        ASSERT_TRUE(fountain->curItem->PickUpItem(runner.character));
        EXPECT_EQ(fountain->LastChangeTime, waitStart);
        EXPECT_EQ(fountain->cooldown->currentLevel, 0);
        EXPECT_EQ(fountain->cooldown->CurrentValue, 1);
        EXPECT_FALSE(fountain->curItem.IsSet());
    }
}

// One case of the wait test: the kind of spawner, both configured delays, and the delay that kind
// should use.
struct BaseDelay {
    bool alwaysSpawn;
    float timerSpawnItem;
    float timerSpawnItemAlways;
    float expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the kind instead of the
// raw bytes of the struct.
void PrintTo(const BaseDelay& c, std::ostream* os) {
    *os << (c.alwaysSpawn ? "fountain" : "normal");
}

// Takes the parameter interface alone, because ASpawner already derives from Test and
// TestWithParam would bring in a second Test base.
class ASpawnerWait : public ASpawner, public ::testing::WithParamInterface<BaseDelay> {};

TEST_P(ASpawnerWait, IsExactlyItsBaseDelayWithoutARandomPart) {
    // Both delays are set in both cases and differ, so a spawner that read the other kind's delay
    // would give 0.75 where 1.5 is expected, or the reverse.
    arena.def().items.timerSpawnItem = GetParam().timerSpawnItem;
    arena.def().items.timerSpawnItemAlways = GetParam().timerSpawnItemAlways;
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {}, GetParam().alwaysSpawn);
    spawner->InitSpawner(arena.controller);
    for (int draw = 0; draw < 20; ++draw) {
        spawner->SetNewTimeSpawnValue();
        ASSERT_EQ(spawner->timeSpawn, GetParam().expected) << "draw " << draw;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ASpawnerWait,
                         ::testing::Values(BaseDelay{false, 1.5f, 0.75f, 1.5f},
                                           BaseDelay{true, 1.5f, 0.75f, 0.75f}));

TEST_F(ASpawner, DrawsTheRandomPartOfItsWaitWithinItsBound) {
    // A fixed seed makes the draws the same on each run, so the check that they vary cannot fail
    // by chance.
    engine::Random::InitState(11);
    arena.def().items.timerSpawnItemRandomAdd = 0.5f;
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {}, false);
    spawner->InitSpawner(arena.controller);
    bool varies = false;
    for (int draw = 0; draw < 50; ++draw) {
        spawner->SetNewTimeSpawnValue();
        // The base wait is 1 s and the random part adds from 0 to 0.5 s, so it can lengthen the
        // wait but not shorten it.
        ASSERT_GE(spawner->timeSpawn, 1.0f);
        ASSERT_LE(spawner->timeSpawn, 1.5f);
        varies = varies || spawner->timeSpawn != 1.0f;
    }
    EXPECT_TRUE(varies);
}

TEST_F(ASpawner, StoppedHidesItsGaugeMakesNothingMoreAndKeepsItsItems) {
    const Ref<SpawnItem> fountain = Started(true);
    fountain->ActiveSpawner(false);
    EXPECT_FALSE(fountain->isActif);
    EXPECT_FALSE(GaugeShown(fountain));
    // Twelve frames would be enough for two more throws, at the fifth and the tenth, if the
    // fountain were still running.
    world.RunFor(3, kQuarter);
    ASSERT_EQ(Items(), 1u);
    EXPECT_TRUE(arena.controller->AllItems[0].alive());
}

TEST_F(ASpawner, NotYetStartedDoesNotRefill) {
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {}, false);
    spawner->InitSpawner(arena.controller);
    // InitSpawner has run but ActiveSpawner has not, so the spawner is emptied while inactive and
    // must not refill. The taken item still counts, hence one item at the end.
    ASSERT_TRUE(spawner->curItem->PickUpItem(runner.character));
    world.RunFor(3, kQuarter);
    EXPECT_EQ(Items(), 1u);
}

TEST_F(ASpawner, HidesAndShowsItsNavigationVisualWhenItHasOne) {
    const Ref<SpawnItem> bare = arena.Spawner("Bare", {}, false);
    // This spawner was given no visual here, and the call must get by without one.
    bare->EnableVisualForNavMesh(false);
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {}, false);
    engine::SceneObject& visual = world.Create("Pad", &spawner->Node());
    spawner->visualForNavMesh = visual;
    spawner->EnableVisualForNavMesh(false);
    EXPECT_FALSE(visual.activeSelf());
    spawner->EnableVisualForNavMesh(true);
    EXPECT_TRUE(visual.activeSelf());
}

struct AuthoredSpawner {
    std::string path;
    bool alwaysSpawn;
};
void PrintTo(const AuthoredSpawner& c, std::ostream* os) {
    *os << c.path;
}

class TheAuthoredSpawner : public ::testing::TestWithParam<AuthoredSpawner> {
protected:
    test::TestWorld world;
};

TEST_P(TheAuthoredSpawner, HasItsSpawnPointPadAndGaugeAndMakesTheAuthoredBurger) {
    engine::AssetDatabase& content = world.Content();
    const engine::SceneObject& authored = content.LoadTemplate(GetParam().path);
    // The component on the template itself. Its references are checked here, and the spawner that
    // runs is a copy made from it below.
    const Ref<SpawnItem> original = authored.GetComponent<SpawnItem>();
    ASSERT_TRUE(original.alive());
    EXPECT_EQ(original->AlwaysSpawn, GetParam().alwaysSpawn);
    EXPECT_EQ(original->spawnPosition->GetName(), "SpawnPosition");
    EXPECT_EQ(original->visualForNavMesh->GetComponent<engine::MeshRenderer>()->mesh,
              engine::PrimitiveMesh::Cylinder);
    EXPECT_EQ(original->cooldown->GetSceneObject().GetName(), "Gauge");

    world.Frame(0.02f);
    test::FoodArena arena(world);
    // Must be set before InitSpawner, since a normal spawner makes its first item from this
    // template there.
    arena.def().items.template_ = content.LoadTemplate("templates/food/Burger").GetComponent<ItemFood>();
    const Ref<SpawnItem> spawner = engine::Scene::Instantiate(*original, &arena.game.Node());
    spawner->InitSpawner(arena.controller);
    spawner->ActiveSpawner(true);
    // Holds for both kinds once started: the normal spawner made its item at set-up and adds none,
    // the fountain throws its first on starting.
    ASSERT_EQ(arena.controller->AllItems.size(), 1u);
    // No frame has run since the item was made, so even a thrown one is still exactly at the spawn
    // point of the copy.
    EXPECT_TRUE(spawner->curItem->Node().Position().Equals(spawner->spawnPosition->Node().Position()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TheAuthoredSpawner,
                         ::testing::Values(AuthoredSpawner{"templates/level/Spawner", false},
                                           AuthoredSpawner{"templates/level/Fountain", true}));

} // namespace
