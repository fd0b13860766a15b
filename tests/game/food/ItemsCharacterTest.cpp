/*
 * Checks what a runner does with its food: taking free items, robbing others, carrying, and
 * delivering to a princess. An item first joins comingBurgers while it flies to the stack, and
 * moves to itemsParts when it lands, at the bottom. The two lists matter throughout, because only
 * landed items can be robbed or eaten, yet flying ones go along when the stack is robbed or
 * delivered. The tests call the handlers directly and read the lists, the reported changes, the
 * log and the flight settings. The last one instead walks a runner through food to its zone, so
 * that the triggers do the calling.
 */
#include "game/food/ItemsCharacter.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsController.h"
#include "game/level/DropZone.h"
#include "game/princess/Princess.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

using engine::Ref;
using engine::Vec3;

namespace {

using Items = std::vector<Ref<ItemFood>>;

// The player's runner (team 0) and a rival (team 1), each with its princess and drop zone, on a
// clock already past 0 where unprotected items can be taken.
class AStack : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the first frame already sees both
    // runners, princesses and zones. The listeners are added last and record only what the tests
    // cause.
    AStack() {
        world.Frame(0.02f);
        zone0.zone->InitDropZone(princess0);
        zone1.zone->InitDropZone(princess1);
        player.items->onChangeNbrItem.Add([this](int change) { playerChanges.push_back(change); });
        rival.items->onChangeNbrItem.Add([this](int change) { rivalChanges.push_back(change); });
        player.items->onDropItem.Add([this] { ++playerDeliveries; });
    }

    // Touches a new free item; it is still flying to the stack.
    Ref<ItemFood> Touch(const test::TestRunner& runner, Vec3 at = {2, 0, 2}) {
        const Ref<ItemFood> item = arena.Item(at);
        runner.items->OnTryTakeItem(item);
        return item;
    }
    // Builds the landed stack bottom first: each landing goes to the bottom, so the top comes first.
    Items Landed(const test::TestRunner& runner, const std::vector<std::string>& bottomFirst) {
        Items stack(bottomFirst.size());
        // Counts down from the last index to 0. The test comes before the decrement, so the
        // unsigned index also stops correctly for an empty list.
        for (std::size_t i = bottomFirst.size(); i-- > 0;) {
            stack[i] = Touch(runner);
            stack[i]->GetSceneObject().SetName(bottomFirst[i]);
            // Each item has to land before the next is touched, so that the order of landing is
            // certain.
            test::LetFlightsEnd(world);
        }
        return stack;
    }
    // Vibrations leave a line in the log, which is what is counted here.
    std::size_t Vibrations(const std::string& strength) {
        return world.log().Count(engine::LogLevel::Info, "Vibrate " + strength);
    }

    test::TestWorld world;
    test::FoodArena arena{world};
    // The princesses come before the runners because the runners take them when they are built.
    const Ref<Princess> princess0 = arena.PrincessOf(0, {0, 0, 20});
    const Ref<Princess> princess1 = arena.PrincessOf(1, {20, 0, 20});
    const test::TestZone zone0 = arena.Zone("Zone0", {0, 0, 15});
    const test::TestZone zone1 = arena.Zone("Zone1", {20, 0, 15});
    const test::TestRunner player = arena.Runner("Player", 0, {}, princess0, /*isPlayer=*/true);
    const test::TestRunner rival = arena.Runner("Rival", 1, {6, 0, 0}, princess1);
    std::vector<int> playerChanges;
    std::vector<int> rivalChanges;
    int playerDeliveries = 0;
};

// The change of +1 is reported at the touch, while NbrItems still gives 0, since it counts landed
// items only.
TEST_F(AStack, TakesAFreeItemThatFliesToItsBaseThenLands) {
    std::vector<Ref<ItemFood>> announced;
    arena.controller->OnItemWasTaken.Add([&announced](Ref<ItemFood> i) { announced.push_back(i); });
    const Ref<ItemFood> item = Touch(player);
    EXPECT_EQ(player.items->comingBurgers, Items{item});
    EXPECT_TRUE(player.items->itemsParts.empty());
    EXPECT_EQ(player.items->NbrItems(), 0);
    EXPECT_EQ(playerChanges, std::vector<int>{1});
    EXPECT_EQ(announced, Items{item});
    EXPECT_EQ(item->curCharacter, player.character);
    EXPECT_EQ(item->Node().Parent(), &player.items->Node());
    EXPECT_EQ(item->moveToPosition->duration, 0.2f);
    EXPECT_EQ(item->moveToPosition->multiplierY, 1);
    // The flight follows the stack base as a moving target, unlike the flight to a mouth, which
    // has a fixed end.
    EXPECT_EQ(item->moveToPosition->followDestination,
              Ref<engine::SceneObject>(player.items->stackController->GetSceneObject()));

    test::LetFlightsEnd(world);
    EXPECT_EQ(player.items->itemsParts, Items{item});
    EXPECT_TRUE(player.items->comingBurgers.empty());
    EXPECT_EQ(player.items->GetFirstItem(), item);
    EXPECT_TRUE(item->Node().Position().Equals(player.StackBase()));
}

// In a stack the items must not collide with the world around the runner, and the team colour
// stays set but with an alpha of 0.
TEST_F(AStack, CarriedStackedHidesItsItemsFromContactsAndFadesTheirCircles) {
    const Ref<ItemFood> item = Touch(rival);
    EXPECT_FALSE(item->body->detectCollisions);
    const engine::Colour team = arena.TeamColour(1);
    EXPECT_EQ(item->cercleTeam->colour, engine::Colour(team.r, team.g, team.b, 0));
}

// The rival goes first, so a vibration caused by it would show up before the player's own.
TEST_F(AStack, VibratesSmallOnAPickUpOfThePlayerOnly) {
    Touch(rival);
    EXPECT_EQ(Vibrations("SMALL"), 0u);
    Touch(player);
    EXPECT_EQ(Vibrations("SMALL"), 1u);
}

// A runner keeps touching what it carries, so its own items must not count as a theft from itself.
TEST_F(AStack, IgnoresItsOwnItems) {
    const Items stack = Landed(player, {"A"});
    playerChanges.clear();
    player.items->OnTryTakeItem(stack[0]);
    EXPECT_EQ(player.items->itemsParts, stack);
    EXPECT_TRUE(playerChanges.empty());
}

// An inactive controller stands for the stun. The item must stay free with its pick-up volume on,
// so that somebody else can still take it.
TEST_F(AStack, OfAStunnedRunnerTakesNothing) {
    player.controller->SetActive(false);
    const Ref<ItemFood> item = Touch(player);
    EXPECT_FALSE(item->curCharacter.IsSet());
    EXPECT_TRUE(item->collider->activeSelf());
    EXPECT_TRUE(player.items->comingBurgers.empty());
    EXPECT_TRUE(playerChanges.empty());
    EXPECT_EQ(Vibrations("SMALL"), 0u);
}

TEST_F(AStack, LeavesAProtectedItemWhereItLies) {
    const Ref<ItemFood> item = arena.Item({2, 0, 2});
    item->SetInvincible(1);
    player.items->OnTryTakeItem(item);
    EXPECT_FALSE(item->curCharacter.IsSet());
    EXPECT_TRUE(playerChanges.empty());
}

// The first call sets the item's runner at once, and it is still flying. The second runner finds
// it neither free nor landed, so it gets nothing.
TEST_F(AStack, GetsNothingFromAnItemAnotherRunnerTookInTheSameFrame) {
    const Ref<ItemFood> item = arena.Item({3, 0, 3});
    player.items->OnTryTakeItem(item);
    rival.items->OnTryTakeItem(item);
    EXPECT_EQ(player.items->comingBurgers, Items{item});
    EXPECT_TRUE(rival.items->comingBurgers.empty());
    EXPECT_TRUE(rivalChanges.empty());
    EXPECT_EQ(item->curCharacter, player.character);
}

// With A, B and C landed and D in flight, robbing at B takes B, C and D and leaves A. The victim
// reports one change of -3 and the thief one of +3, not one for each item.
TEST_F(AStack, RobbedAtOneItemLosesItWithEverythingAboveAndTheFlyingOnes) {
    const Items stack = Landed(player, {"A", "B", "C"});
    const Ref<ItemFood> d = Touch(player);
    playerChanges.clear();
    std::vector<Ref<ItemFood>> announced;
    arena.controller->OnItemWasTaken.Add([&announced](Ref<ItemFood> i) { announced.push_back(i); });

    rival.items->OnTryTakeItem(stack[1]);
    EXPECT_EQ(rival.items->comingBurgers, (Items{stack[1], stack[2], d}));
    EXPECT_EQ(player.items->itemsParts, Items{stack[0]});
    EXPECT_TRUE(player.items->comingBurgers.empty());
    EXPECT_EQ(playerChanges, std::vector<int>{-3});
    EXPECT_EQ(rivalChanges, std::vector<int>{3});
    // The thief's protection counts from the moment of the theft, not from the landing of the
    // stolen items.
    EXPECT_EQ(rival.items->vulnerableTime, engine::Time::Now() + rival.items->invincibilityTime);
    EXPECT_TRUE(announced.empty()) << "a theft is not a pick-up of a free item";
    for (const Ref<ItemFood>& item : {stack[1], stack[2], d})
        EXPECT_EQ(item->curCharacter, rival.character);
}

// The stolen items fly in the order B, C, D and each lands below the one before. Starting from X,
// the stack becomes B X, then C B X, then D C B X, read from the bottom.
TEST_F(AStack, OfAThiefEndsWithTheStolenItemsUnderItsOwnInReverseOrder) {
    const Items own = Landed(rival, {"X"});
    const Items stack = Landed(player, {"A", "B", "C"});
    const Ref<ItemFood> d = Touch(player);
    rival.items->OnTryTakeItem(stack[1]);
    test::LetFlightsEnd(world);
    EXPECT_EQ(rival.items->itemsParts, (Items{d, stack[2], stack[1], own[0]}));
}

TEST_F(AStack, JustStolenCannotBeRobbedUntilItsProtectionEnds) {
    const Items stack = Landed(player, {"A"});
    rival.items->OnTryTakeItem(stack[0]);
    test::LetFlightsEnd(world);
    // The flight is over, so the refusal comes from the protection and not from the item still
    // being in the air.
    player.items->OnTryTakeItem(stack[0]);
    EXPECT_EQ(rival.items->itemsParts, stack) << "protected for invincibilityTime";
    // One frame more than the full protection, which puts the next try clearly past its end.
    world.RunFor(rival.items->invincibilityTime + 0.02f, 0.02f);
    player.items->OnTryTakeItem(stack[0]);
    EXPECT_EQ(player.items->comingBurgers, stack);
}

// Only the thief is protected after a theft. The victim can lose the rest of its stack to a third
// runner within the same frame.
TEST_F(AStack, RobbedIsNotProtectedAndCanBeRobbedAgainAtOnce) {
    const test::TestRunner third = arena.Runner("Third", 2, {-6, 0, 0}, nullptr);
    const Items stack = Landed(player, {"A", "B"});
    rival.items->OnTryTakeItem(stack[1]);
    third.items->OnTryTakeItem(stack[0]);
    EXPECT_EQ(third.items->comingBurgers, Items{stack[0]});
    EXPECT_TRUE(player.items->itemsParts.empty());
}

// No value means nothing to steal, and asking has no side effects: the only change reported is the
// +1 of the first touch. An empty stack can be asked with its own first item without failing.
TEST_F(AStack, GivesNothingForAnItemThatHasNotLandedOrWhenEmpty) {
    const Ref<ItemFood> flying = Touch(player);
    EXPECT_FALSE(player.items->listItemToSteal(flying).has_value());
    EXPECT_FALSE(rival.items->listItemToSteal(rival.items->GetFirstItem()).has_value());
    EXPECT_EQ(playerChanges, std::vector<int>{1});
    EXPECT_TRUE(rivalChanges.empty());
}

// A has landed and B is still flying. Both leave the runner, so the change is -2, but the princess
// gains only 1.
TEST_F(AStack, DeliversOnlyItsLandedItemsButSendsEveryItemToTheMouth) {
    const Items stack = Landed(player, {"A"});
    const Ref<ItemFood> b = Touch(player);
    playerChanges.clear();
    const std::size_t smallBefore = Vibrations("SMALL");

    player.items->OnDropItem(zone0.zone);
    EXPECT_EQ(princess0->currentFood, 1) << "only A is eaten";
    EXPECT_EQ(playerChanges, std::vector<int>{-2});
    EXPECT_EQ(playerDeliveries, 1);
    EXPECT_EQ(Vibrations("MEDIUM"), 1u);
    EXPECT_EQ(Vibrations("SMALL"), smallBefore);
    EXPECT_EQ(zone0.effects[0]->PlayCount(), 1);
    EXPECT_TRUE(player.items->itemsParts.empty());
    EXPECT_TRUE(player.items->comingBurgers.empty());
    EXPECT_TRUE(arena.controller->AllItems.empty());
    const Vec3 mouth = princess0->mouthPosition->Node().Position();
    // A takes place 0 with 0.17 s and B the next place with 0.17 + 0.05 = 0.22 s. Both are moved
    // out from under the runner to its parent, so they no longer move with the stack.
    for (const auto& [item, duration] : {std::pair{stack[0], 0.17f}, std::pair{b, 0.22f}}) {
        EXPECT_FLOAT_EQ(item->moveToPosition->duration, duration) << item->GetName();
        EXPECT_TRUE(item->moveToPosition->destination.Equals(mouth)) << item->GetName();
        EXPECT_EQ(item->moveToPosition->multiplierY, 5) << item->GetName();
        EXPECT_EQ(item->Node().Parent(), player.items->Node().Parent()) << item->GetName();
    }
    // Longer than the later of the two flights, 0.22 s, so both items have arrived and are
    // destroyed.
    world.RunFor(0.3f, 0.02f);
    EXPECT_FALSE(stack[0].alive());
    EXPECT_FALSE(b.alive());
}

// Flying items alone do not start a delivery. They stay with the runner, and no effect or
// vibration is played.
TEST_F(AStack, WithNothingLandedDeliversNothing) {
    const Ref<ItemFood> flying = Touch(player);
    player.items->OnDropItem(zone0.zone);
    EXPECT_EQ(player.items->comingBurgers, Items{flying});
    EXPECT_EQ(princess0->currentFood, 0);
    EXPECT_EQ(playerDeliveries, 0);
    EXPECT_EQ(Vibrations("MEDIUM"), 0u);
    for (const Ref<engine::ParticleSystem>& fx : zone0.effects)
        EXPECT_EQ(fx->PlayCount(), 0);
}

// The zone decides where the effect plays, and the runner's team decides which effect it is and
// which princess eats.
TEST_F(AStack, DeliveredAtAnotherTeamsZoneFeedsItsOwnPrincessWithItsTeamsEffectThere) {
    Landed(player, {"A"});
    player.items->OnDropItem(zone1.zone);
    EXPECT_EQ(princess0->currentFood, 1);
    EXPECT_EQ(princess1->currentFood, 0);
    const std::vector<int> played{1, 0, 0, 0};
    for (std::size_t team = 0; team < played.size(); ++team) {
        EXPECT_EQ(zone1.effects[team]->PlayCount(), played[team]) << "team " << team;
        EXPECT_EQ(zone0.effects[team]->PlayCount(), 0) << "team " << team;
    }
}

TEST_F(AStack, DeliveredAtASharedZoneFeedsItsOwnPrincess) {
    Landed(rival, {"A", "B"});
    rival.items->OnDropItemAllTeam(zone0.shared);
    EXPECT_EQ(princess1->currentFood, 2);
    EXPECT_EQ(zone0.effects[1]->PlayCount(), 1);
    EXPECT_EQ(rivalChanges.back(), -2);
}

// The time grows by 0.05 s a place from 0.17 s and stops at 1.02 s, which place 17 reaches. Places
// 18 and 19 would need 1.07 s and 1.12 s, and stay at 1.02 s.
TEST_F(AStack, OfTwentyTakesLongerPerPlaceUpToTheCap) {
    for (int i = 0; i < 20; ++i)
        Touch(player);
    test::LetFlightsEnd(world);
    // A copy, because the delivery empties the runner's own list.
    const Items stack = player.items->itemsParts;
    ASSERT_EQ(stack.size(), 20u);
    player.items->OnDropItem(zone0.zone);
    const std::vector<float> expected{0.17f, 0.22f, 0.27f, 0.32f, 0.37f, 0.42f, 0.47f, 0.52f, 0.57f, 0.62f,
                                      0.67f, 0.72f, 0.77f, 0.82f, 0.87f, 0.92f, 0.97f, 1.02f, 1.02f, 1.02f};
    for (std::size_t i = 0; i < stack.size(); ++i)
        EXPECT_NEAR(stack[i]->moveToPosition->duration, expected[i], 1e-5f) << "place " << i;
}

// The flying items are numbered on from the 18 landed ones, as places 18 and 19, and get the full
// 1.07 s and 1.12 s.
TEST_F(AStack, SendsItsFlyingItemsAfterAllTheLandedOnesWithoutTheCap) {
    for (int i = 0; i < 18; ++i)
        Touch(player);
    test::LetFlightsEnd(world);
    // The items of a braced list are built from left to right, so the first one here is also the
    // first touched.
    const Items flying{Touch(player), Touch(player)};
    player.items->OnDropItem(zone0.zone);
    EXPECT_NEAR(flying[0]->moveToPosition->duration, 0.17f + 18 * 0.05f, 1e-5f);
    EXPECT_NEAR(flying[1]->moveToPosition->duration, 0.17f + 19 * 0.05f, 1e-5f);
}

struct EatDelay {
    int index;
    float seconds;
};
void PrintTo(const EatDelay& c, std::ostream* os) {
    *os << "place " << c.index;
}

class TheDropDelay : public ::testing::TestWithParam<EatDelay> {};

// The function gives 0.17 + 0.05 * index, so place 20 gives 1.17 s. The limit of 1.02 s is applied
// to landed items by the delivery, not here.
TEST_P(TheDropDelay, GrowsByAFifthOfATenthPerPlaceWithoutCap) {
    EXPECT_NEAR(ItemsCharacter::GetTimeForBurgerIndexToEat(GetParam().index), GetParam().seconds, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Places, TheDropDelay,
                         ::testing::Values(EatDelay{0, 0.17f}, EatDelay{1, 0.22f}, EatDelay{17, 1.02f},
                                           EatDelay{20, 1.17f}));

// Each item has already been squashed before, so the counts are compared with those read before
// the new touch. The new item is in flight and is not counted.
TEST_F(AStack, RipplesASquashFromBottomToTopOnEveryPickUp) {
    const Items stack = Landed(player, {"A", "B", "C"});
    std::vector<int> before;
    for (const Ref<ItemFood>& item : stack)
        before.push_back(test::StretchSquashTimes(item));
    const auto squashed = [&] {
        std::vector<int> counts;
        for (std::size_t i = 0; i < stack.size(); ++i)
            counts.push_back(test::StretchSquashTimes(stack[i]) - before[i]);
        return counts;
    };
    Touch(player);
    world.Frame(0.02f);
    EXPECT_EQ(squashed(), (std::vector<int>{1, 1, 0})) << "one step a frame, 0.01 s apart";
    world.Frame(0.02f);
    EXPECT_EQ(squashed(), (std::vector<int>{1, 1, 1}));
}

// Three items share a height of 0.7 * 2 = 1.4 by their index over 3, so they stand at 0, about
// 0.47 and about 0.93 above the base.
TEST_F(AStack, StackedStandsItsLandedItemsAsAColumnOnItsBase) {
    const Items stack = Landed(player, {"A", "B", "C"});
    world.Frame(0.02f);
    const Vec3 base = player.StackBase();
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const Vec3 expected = base + Vec3{0, 0.7f * 2, 0} * (static_cast<float>(i) / 3);
        EXPECT_NEAR(Vec3::Distance(stack[i]->Node().Position(), expected), 0, 1e-4f) << "place " << i;
    }
}

// In this mode an item keeps its collisions and its full team colour, where a stacked one loses
// both.
TEST_F(AStack, InTailModeTrailsBehindTheRunnerAtItsHeightAndStaysTouchable) {
    arena.def().stackBurgers = false;
    // Spaced wider than the runner's body, which the items would otherwise push.
    rival.items->distanceBtw = 1.5f;
    const Ref<ItemFood> item = Touch(rival);
    EXPECT_TRUE(item->body->detectCollisions);
    EXPECT_EQ(item->cercleTeam->colour, arena.TeamColour(1));
    test::LetFlightsEnd(world);
    // Starts the item 3 to the side and 1 higher than the runner, so the test sees it both close
    // the distance to 1.5 and come down to the runner's height.
    item->Node().SetPosition(rival.Body().Node().Position() + Vec3{3, 1, 0});
    world.RunFor(6, 0.02f);
    const Vec3 head = rival.Body().Node().Position();
    const Vec3 tail = item->Node().Position();
    EXPECT_NEAR(Vec3::Distance(tail, head), rival.items->distanceBtw, 0.01f);
    EXPECT_NEAR(tail.y, head.y, 0.01f);
    EXPECT_GT(tail.x, head.x) << "on the side it came from";
}

// At a speed of 5 the runner covers up to 15 in three seconds, past the food at z = 5 and on to
// its zone at z = 15. The food has time to land on the way, which it must do to be eaten.
TEST_F(AStack, OfARunnerWalkingThroughFoodToItsZoneIsDeliveredThroughTheTriggers) {
    const Ref<ItemFood> item = arena.Item({0, 0, 5});
    player.controller->requestVelocity = {0, 0, 5};
    world.RunFor(3, 0.02f);
    EXPECT_TRUE(player.items->itemsParts.empty()) << "delivered";
    EXPECT_EQ(playerChanges, (std::vector<int>{1, -1}));
    EXPECT_EQ(princess0->currentFood, 1);
    EXPECT_EQ(zone0.effects[0]->PlayCount(), 1);
    EXPECT_FALSE(item.alive()) << "eaten";
}

} // namespace
