/*
 * Follows one food item through its states: free at rest, thrown and then frozen, protected,
 * carried by a runner, and eaten by a princess. InitItem puts an item in its free or thrown state,
 * PickUpItem ties it to a runner and unties it from its spawner, and IsDrop sends it on its last
 * flight to a mouth. The behaviour tests share a world whose clock already runs and an arena with
 * round timings, and they step time by hand so that a window can be counted in frames. The
 * authored templates are checked apart from that, as loaded from the content, and a final test
 * throws the real burger under the real rules.
 */
#include "game/food/ItemFood.h"
#include "game/flow/CoreDef.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/princess/Princess.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using engine::Ref;
using engine::Vec3;

namespace {

// The arena holds a reference to the world, so the world must stay declared before it: members are
// built in that order and destroyed in reverse.
class AnItem : public ::testing::Test {
protected:
    // The clock starts past 0, where an item that was never protected can be taken.
    AnItem() { world.Frame(0.02f); }

    test::TestWorld world;
    test::FoodArena arena{world};
};

// At rest means kinematic, so gravity does not move the item, while its collisions and pick-up
// volume stay on so that a runner can still touch it.
TEST_F(AnItem, MadeFreeAtRestStaysStillTouchableAndWithoutTeamCircle) {
    const Ref<ItemFood> item = arena.Item({1, 0, 2});
    EXPECT_TRUE(item->body->isKinematic);
    EXPECT_TRUE(item->body->detectCollisions);
    EXPECT_TRUE(item->collider->activeSelf());
    EXPECT_FALSE(item->cercleTeam->GetSceneObject().activeSelf());
    EXPECT_FALSE(item->curCharacter.IsSet());
    EXPECT_FALSE(item->curSpawnItem.IsSet());
    EXPECT_FALSE(item->needDisableBody);
    EXPECT_EQ(item->stretchSquash, engine::AnimationDriver::StringToHash("StretchSquash"));
}

// A carried item has its pick-up volume off, its team circle on and a runner set. InitItem must
// undo each of these, or a dropped item could not be taken again.
TEST_F(AnItem, MadeFreeAgainForgetsItsRunnerAndCanBeTouchedAgain) {
    const test::TestRunner runner = arena.Runner("Runner", 1, {}, nullptr);
    const Ref<ItemFood> item = arena.Item();
    ASSERT_TRUE(item->PickUpItem(runner.character));
    // Puts the body in the state in which a stacked item is carried, so that the later check
    // proves InitItem turns collisions back on.
    item->body->detectCollisions = false;
    item->InitItem(nullptr, false);
    EXPECT_FALSE(item->curCharacter.IsSet());
    EXPECT_TRUE(item->collider->activeSelf());
    EXPECT_FALSE(item->cercleTeam->GetSceneObject().activeSelf());
    EXPECT_TRUE(item->body->detectCollisions);
}

// The upward part of the impulse is 1 and the mass is 0.2, so the item leaves at 5 upwards and has
// 5 - 9.81 * 0.02 = 4.80 after one frame. The sideways part is drawn between 0.2 and 0.6, which
// gives a speed between 1 and 3.
TEST_F(AnItem, ThrownGetsOneImpulseUpwardsAndSidewaysOfTheDrawnStrength) {
    // A fixed seed makes the eight drawn directions and strengths the same on each run.
    engine::Random::InitState(7);
    arena.def().items.minMaxForceImpulseDir = {0.2f, 0.6f};
    for (int i = 0; i < 8; ++i) {
        const Ref<ItemFood> item = arena.Item({static_cast<float>(3 * i), 5, 0});
        item->InitItem(nullptr, true);
        EXPECT_FALSE(item->body->isKinematic);
        EXPECT_TRUE(item->needDisableBody);
        // Exact equality holds because no frame has run since the throw, so the clock has not
        // moved.
        EXPECT_EQ(item->LastChangeTime, engine::Time::Now());
        world.Frame(0.02f);
        const Vec3 v = item->body->Velocity();
        // Impulse over mass, then one step of gravity.
        EXPECT_NEAR(v.y, 1 / 0.2f - 9.81f * 0.02f, 1e-3f) << "throw " << i;
        // The direction on the ground is random, so only the length of the horizontal velocity can
        // be checked.
        const float sideways = std::hypot(v.x, v.z);
        EXPECT_GE(sideways, 0.2f / 0.2f - 1e-3f) << "throw " << i;
        EXPECT_LE(sideways, 0.6f / 0.2f + 1e-3f) << "throw " << i;
        item->DestroyItem();
    }
}

// A flight window and the first frame on which the item must be frozen. The time flown has to
// exceed the window: with 0.05 s, frame 2 is at 0.04 s and still moving, and frame 3 is at 0.06 s
// and frozen.
struct FreezeCase {
    float timebeforeDisableRigidbody;
    int frozenOnFrame; // frames of 0.02 s after the throw
};
void PrintTo(const FreezeCase& c, std::ostream* os) {
    *os << c.timebeforeDisableRigidbody << " s";
}

class AThrownItem : public AnItem, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(AThrownItem, FreezesOnTheFirstFrameItsFlightHasLastedLongerThanAllowed) {
    arena.def().items.timebeforeDisableRigidbody = GetParam().timebeforeDisableRigidbody;
    const Ref<ItemFood> item = arena.Item({0, 5, 0});
    item->InitItem(nullptr, true);
    // Checks the frames before the expected one too, so that freezing too early fails as well as
    // freezing too late. For a window of 0 the loop has no turns, since the first frame already
    // freezes the item.
    for (int frame = 1; frame < GetParam().frozenOnFrame; ++frame) {
        world.Frame(0.02f);
        ASSERT_FALSE(item->body->isKinematic) << "frame " << frame;
    }
    world.Frame(0.02f);
    EXPECT_TRUE(item->body->isKinematic);
}

// The windows fall between two frame times where they can, so that rounding in the summed clock
// cannot shift the result: 0.51 s lies between frame 25 at 0.50 s and frame 26 at 0.52 s.
INSTANTIATE_TEST_SUITE_P(Windows, AThrownItem,
                         ::testing::Values(FreezeCase{0, 1}, FreezeCase{0.05f, 3}, FreezeCase{0.51f, 26}));

// The second throw must restart the time count. If it kept the old one, the item would already be
// 0.2 s into a window of 0.1 s and would freeze on its next frame.
TEST_F(AnItem, ThrownAgainGetsAFreshWindowBeforeItFreezes) {
    arena.def().items.timebeforeDisableRigidbody = 0.1f;
    const Ref<ItemFood> item = arena.Item({0, 5, 0});
    item->InitItem(nullptr, true);
    world.Frames(10, 0.02f);
    ASSERT_TRUE(item->body->isKinematic);
    item->InitItem(nullptr, true);
    world.Frames(4, 0.02f);
    EXPECT_FALSE(item->body->isKinematic) << "0.08 s into the second throw";
    EXPECT_NEAR(item->Duration(), 0.08f, 1e-4f);
    // Six frames make 0.12 s, which is past the window of 0.1 s.
    world.Frames(2, 0.02f);
    EXPECT_TRUE(item->body->isKinematic);
}

// A refusal has to change nothing on either side: the item keeps its spawner, the spawner keeps
// its item, and the pick-up volume stays on for a later try.
TEST_F(AnItem, IsRefusedWhileProtectedAndStaysAsItWas) {
    const test::TestRunner runner = arena.Runner("Runner", 1, {}, nullptr);
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {10, 0, 0}, false);
    spawner->InitSpawner(arena.controller);
    const Ref<ItemFood> item = spawner->curItem;
    // Five frames end at 0.10 s, still protected, and the sixth ends at 0.12 s, past the 0.11 s
    // asked for.
    item->SetInvincible(0.11f);
    EXPECT_FALSE(item->IsVulnerable());
    EXPECT_FALSE(item->PickUpItem(runner.character));
    EXPECT_FALSE(item->curCharacter.IsSet());
    EXPECT_TRUE(item->collider->activeSelf());
    EXPECT_EQ(spawner->curItem, item);
    EXPECT_EQ(item->curSpawnItem, spawner);
    world.Frames(5, 0.02f);
    EXPECT_FALSE(item->IsVulnerable()) << "0.1 s later";
    world.Frame(0.02f);
    EXPECT_TRUE(item->IsVulnerable());
    EXPECT_TRUE(item->PickUpItem(runner.character));
}

// The link between item and spawner is held at both ends, and a pick-up must clear both, or the
// spawner would still count the carried item as its own.
TEST_F(AnItem, PickedUpGoesToTheRunnerInItsTeamColourAndLeavesItsSpawner) {
    const test::TestRunner runner = arena.Runner("Runner", 2, {}, nullptr);
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {10, 0, 0}, false);
    spawner->InitSpawner(arena.controller);
    const Ref<ItemFood> item = spawner->curItem;
    ASSERT_TRUE(item->PickUpItem(runner.character));
    EXPECT_EQ(item->curCharacter, runner.character);
    EXPECT_FALSE(item->curSpawnItem.IsSet());
    EXPECT_FALSE(spawner->curItem.IsSet());
    EXPECT_TRUE(item->cercleTeam->GetSceneObject().activeSelf());
    EXPECT_EQ(item->cercleTeam->colour, arena.TeamColour(2));
    EXPECT_FALSE(item->collider->activeSelf());
    EXPECT_TRUE(item->body->isKinematic);
    // The squash trigger is counted after a frame has run.
    world.Frame(0.02f);
    EXPECT_EQ(test::StretchSquashTimes(item), 1);
}

// An item that was picked up once has no spawner any more. Taking it a second time must therefore
// not empty the spawner it came from, which by then holds a new item.
TEST_F(AnItem, ScatteredByARunnerHasNoSpawnerAndDetachesNothingWhenTaken) {
    const test::TestRunner first = arena.Runner("First", 1, {}, nullptr);
    const test::TestRunner second = arena.Runner("Second", 2, {}, nullptr);
    const Ref<SpawnItem> spawner = arena.Spawner("Spawner", {10, 0, 0}, false);
    spawner->InitSpawner(arena.controller);
    spawner->ActiveSpawner(true);
    const Ref<ItemFood> scattered = spawner->curItem;
    ASSERT_TRUE(scattered->PickUpItem(first.character));
    scattered->InitItem(nullptr, true);
    // Gives the spawner time to refill and the thrown item time to freeze, which takes 0.5 s in
    // this arena.
    world.RunFor(1.1f, 0.02f);
    const Ref<ItemFood> next = spawner->curItem;
    ASSERT_TRUE(next.alive()) << "the spawner refilled";
    ASSERT_TRUE(scattered->PickUpItem(second.character));
    EXPECT_EQ(spawner->curItem, next);
    EXPECT_FALSE(spawner->cooldown->GetSceneObject().activeSelf());
}

// Leaving the registry and both announcements happen within IsDrop, before the flight starts,
// while the object itself lives on until it arrives.
TEST_F(AnItem, EatenLeavesTheRegistryFliesHighToWhereTheMouthWasAndIsDestroyedOnArrival) {
    const Ref<Princess> princess = arena.PrincessOf(0);
    const Ref<ItemFood> item = arena.Item({3, 0, 0});
    std::vector<Ref<ItemFood>> deleted;
    std::vector<Ref<ItemFood>> disappeared;
    item->onDeleteItem.Add([&deleted](Ref<ItemFood> i) { deleted.push_back(i); });
    arena.controller->OnItemDidDisappear.Add([&disappeared](Ref<ItemFood> i) { disappeared.push_back(i); });
    // Read before the princess moves, as the flight must keep aiming at this point.
    const Vec3 mouth = princess->mouthPosition->Node().Position();

    item->IsDrop(princess, 0.3f);
    EXPECT_EQ(deleted, std::vector<Ref<ItemFood>>{item});
    EXPECT_EQ(disappeared, std::vector<Ref<ItemFood>>{item});
    EXPECT_TRUE(arena.controller->AllItems.empty());
    EXPECT_TRUE(item->body->isKinematic);
    EXPECT_EQ(item->moveToPosition->multiplierY, 5);
    EXPECT_TRUE(item->moveToPosition->origin.Equals({3, 0, 0}));

    // Moves the princess away in mid-flight to show that the destination was fixed when the flight
    // began.
    princess->GetSceneObject().Node().SetPosition({-20, 0, 0});
    world.Frame(0.2f);
    ASSERT_TRUE(item.alive());
    EXPECT_TRUE(item->moveToPosition->destination.Equals(mouth)) << "the flight does not follow the mouth";
    // The first frame ends at 0.2 s of a flight of 0.3 s, and this one at 0.4 s, so the item has
    // arrived and is gone.
    world.Frame(0.2f);
    EXPECT_FALSE(item.alive());
}

struct AuthoredFood {
    std::string path;
    bool goodFood;
};
void PrintTo(const AuthoredFood& c, std::ostream* os) {
    *os << c.path;
}

class TheAuthoredFoodItem : public ::testing::TestWithParam<AuthoredFood> {
protected:
    test::TestWorld world;
};

// Looks at the template itself, without making a copy, so a reference left unset in the content
// fails here and not in play.
TEST_P(TheAuthoredFoodItem, IsWiredToItsOwnBodyVolumeCircleMoverAndAnimation) {
    engine::SceneObject& burger = world.Content().LoadTemplate(GetParam().path);
    const Ref<ItemFood> item = burger.GetComponent<ItemFood>();
    ASSERT_TRUE(item.alive());
    EXPECT_EQ(item->goodFood, GetParam().goodFood);
    EXPECT_EQ(item->body, burger.GetComponent<engine::PhysicsBody>());
    EXPECT_FLOAT_EQ(item->body->mass, 0.2f);
    // The item has two volumes: a solid box on its own body, which lets it rest on the ground, and
    // a trigger sphere on a child, which runners touch.
    EXPECT_FALSE(burger.GetComponent<engine::BoxCollider>()->isTrigger);
    ASSERT_TRUE(item->collider.alive());
    EXPECT_EQ(item->collider->GetName(), "Pickup");
    EXPECT_TRUE(item->collider->GetComponent<engine::SphereCollider>()->isTrigger);
    EXPECT_EQ(item->cercleTeam->GetSceneObject().GetName(), "TeamCircle");
    EXPECT_EQ(item->moveToPosition, burger.GetComponent<MoveToPosition>());
    // The mover starts disabled, as an item that lies free has no flight to make.
    EXPECT_FALSE(item->moveToPosition->enabled());
    EXPECT_TRUE(item->anim->HasParameter("StretchSquash"));
    for (const char* layer : {"BunBottom", "Patty", "Cheese", "BunTop"})
        EXPECT_TRUE(burger.FindChild(layer)->GetComponent<engine::MeshRenderer>()->material.alive()) << layer;
}

INSTANTIATE_TEST_SUITE_P(Burgers, TheAuthoredFoodItem,
                         ::testing::Values(AuthoredFood{"templates/food/Burger", true},
                                           AuthoredFood{"templates/food/BadBurger", false}));

// The two burgers share their layer names, so the test compares them layer by layer, and a bad
// burger must differ in all four.
TEST(TheAuthoredBadItem, LooksDifferentFromTheGoodOne) {
    test::TestWorld world;
    engine::AssetDatabase& content = world.Content();
    engine::SceneObject& good = content.LoadTemplate("templates/food/Burger");
    engine::SceneObject& bad = content.LoadTemplate("templates/food/BadBurger");
    for (const char* layer : {"BunBottom", "Patty", "Cheese", "BunTop"})
        EXPECT_NE(good.FindChild(layer)->GetComponent<engine::MeshRenderer>()->material,
                  bad.FindChild(layer)->GetComponent<engine::MeshRenderer>()->material)
            << layer;
}

} // namespace

namespace {

// The real rules and burger: a burger thrown out on open ground comes down before it freezes, so that
// it can be picked up again.
TEST(TheAuthoredItemThrow, BringsTheBurgerBackToTheGroundBeforeItFreezes) {
    test::TestWorld world;
    const Ref<CoreDef> def = world.Content().Get<CoreDef>("defs/CoreDef");
    test::FoodArena arena(world);
    // Replaces the arena's round timings with the authored ones, so the throw uses the real
    // strengths and the real window.
    arena.def().items = def->items;
    // Without a floor the burger would simply fall, and the height check below would pass without
    // a landing.
    arena.Floor();
    world.Frame(0.02f);
    engine::Random::InitState(3);
    for (int i = 0; i < 5; ++i) {
        const Ref<ItemFood> item = engine::Scene::Instantiate(*def->items.template_, &arena.dynamic.Node());
        item->Node().SetPosition({static_cast<float>(4 * i), 0, 0});
        item->InitItem(nullptr, true);
        // Runs 0.1 s past the freeze window, so the item has stopped for good when its height is
        // read.
        world.RunFor(def->items.timebeforeDisableRigidbody + 0.1f, 0.02f);
        ASSERT_TRUE(item->body->isKinematic);
        EXPECT_LT(item->Node().Position().y, 0.5f) << "throw " << i;
    }
}

} // namespace
