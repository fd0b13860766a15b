/*
 * Checks how runners react to bumps, stuns, lost food, carrying, running, deliveries and a change
 * of team. The fixture adds an animation driver to the arena's runners and a stun effect to the
 * rules, which the runners of a test share and which tests may change after creating them. Apart
 * from one test where two bodies really meet, a bump is reported by invoking onCollideCharacter by
 * hand, followed by at least one step. Results are read from the controller, the body, the
 * animation and the item stack together, because a stun touches all of these except the stack,
 * which only a loss of food empties.
 */
#include "game/characters/Character.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsCharacter.h"
#include "platform/anim/AnimationDriver.h"
#include "platform/core/Time.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneNode.h"
#include "tests/game/food/FoodFixtures.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Effects/FX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kStun = 1.0f;
constexpr Vec3 kStunOffset{0, 2.5f, 0};

// Runners of the food arena given an animation, and a stun effect in the rules. Frames are physics
// steps; runners float without gravity, so a body's velocity is exactly what it was driven at.
class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() {
        // The template's own position; a copy hung on a runner is expected to have it as its local
        // position.
        stunStars->Node().SetPosition(kStunOffset);
        stunStars->AddComponent<Toolkit::FX>();
        arena.def().stunDuration = kStun;
        arena.def().LoseBurgersOnCollide = true;
        arena.def().templateStunFX = *stunStars;
        // Two different top speeds, so that the animation test can tell which of them a runner is
        // measured against.
        arena.def().player.maxMoveSpeed = 7.5f;
        arena.def().AI.maxMoveSpeed = 5;
        Step(); // the clock leaves 0, so that free items can be taken
    }

    // The driver gets its parameters and is assigned before any food is given, because a pick-up
    // already writes IsCarrying. The items have landed when this returns, so with a count above 0
    // the clock has moved on as well.
    test::TestRunner Runner(const std::string& name, int team, Vec3 position, int landed = 0) {
        test::TestRunner runner = arena.Runner(name, team, position, nullptr);
        const Ref<engine::AnimationDriver> anim =
            runner.character->GetSceneObject().AddComponent<engine::AnimationDriver>();
        anim->AddParameter("IsCarrying", engine::AnimParameterType::Bool);
        anim->AddParameter("Speed", engine::AnimParameterType::Float);
        anim->AddParameter("Stun", engine::AnimParameterType::Trigger);
        runner.character->anim = anim;
        Give(runner, landed);
        return runner;
    }

    // Picked up where the runner stands and landed on its stack.
    void Give(const test::TestRunner& runner, int count) {
        for (int i = 0; i < count; ++i)
            runner.items->OnTryTakeItem(arena.Item(runner.body->Node().Position()));
        // With nothing taken there is no flight to wait for, and the world does not advance.
        if (count > 0) test::LetFlightsEnd(world);
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.Frame(engine::Time::kFixedDelta);
    }

    // All three signs must agree: controller off, body kinematic, collisions off.
    static bool Stunned(const test::TestRunner& r) {
        return !r.controller->enabled() && r.body->isKinematic && !r.body->detectCollisions;
    }

    // Stricter than the negation of Stunned: each sign must have its opposite value, so a runner
    // that is only partly restored passes neither check.
    static bool Driven(const test::TestRunner& r) {
        return r.controller->enabled() && !r.body->isKinematic && r.body->detectCollisions;
    }

    // A count rather than a yes or no, so that a second stun on top of the first shows up as 2.
    static int StunTriggers(const test::TestRunner& r) { return r.character->anim->TriggerCount("Stun"); }

    // The stun effects playing on the runner's moving node.
    static std::vector<Ref<Toolkit::FX>> StunEffects(const test::TestRunner& r) {
        std::vector<Ref<Toolkit::FX>> effects;
        // Looks only at direct children of the mover. A child without the effect component yields
        // a reference that is not alive and is skipped.
        const engine::SceneNode& mover = r.character->mover->Node();
        for (std::size_t i = 0; i < mover.ChildCount(); ++i)
            if (const Ref<Toolkit::FX> fx = mover.Child(i).GetSceneObject().GetComponent<Toolkit::FX>();
                fx.alive())
                effects.push_back(fx);
        return effects;
    }

    test::TestWorld world;
    test::FoodArena arena{world};
    std::unique_ptr<SceneObject> stunStars = std::make_unique<SceneObject>("StunStars");
};

TEST_F(CharacterTest, InABumpTheRunnerCarryingFewerItemsIsStunnedAndLosesItsFood) {
    // In both cases only one side reports the bump, once as the richer runner and once as the
    // poorer. The loser must follow from the item counts and not from who reports.
    const struct {
        const char* what;
        int reporter;
        int other;
        bool reporterLoses;
    } cases[] = {
        {"3 reports against 1", 3, 1, false},
        {"1 reports against 3", 1, 3, true},
    };
    // Pairs stand 10 units apart along x, which keeps the second case away from the runners left
    // over from the first.
    float x = 0;
    for (const auto& c : cases) {
        const test::TestRunner a = Runner(std::string("A of ") + c.what, 0, {x, 0, 0}, c.reporter);
        const test::TestRunner b = Runner(std::string("B of ") + c.what, 1, {x, 0, 4}, c.other);
        x += 10;
        const test::TestRunner& loser = c.reporterLoses ? a : b;
        const test::TestRunner& winner = c.reporterLoses ? b : a;
        // Copied before the bump because the stack itself is empty afterwards, while the items
        // still have to be inspected.
        const std::vector<Ref<ItemFood>> lostItems = loser.items->itemsParts;

        a.handler->onCollideCharacter.Invoke(b.character);
        Step();
        EXPECT_TRUE(Stunned(loser)) << c.what;
        EXPECT_EQ(StunTriggers(loser), 1) << c.what;
        // An assertion that ends the test, since the next line reads element 0 and must not do so
        // on an empty list.
        ASSERT_EQ(StunEffects(loser).size(), 1u) << c.what;
        EXPECT_TRUE(engine::Near(StunEffects(loser)[0]->Node().LocalPosition(), kStunOffset)) << c.what;
        EXPECT_EQ(loser.items->NbrItems(), 0) << c.what;
        for (const Ref<ItemFood>& item : lostItems) {
            EXPECT_FALSE(item->curCharacter.alive()) << c.what;
            EXPECT_EQ(item->Node().Parent(), &arena.game.Node()) << c.what << ": beside the runner";
        }

        EXPECT_TRUE(Driven(winner)) << c.what;
        EXPECT_EQ(StunTriggers(winner), 0) << c.what;
        EXPECT_TRUE(StunEffects(winner).empty()) << c.what;
        EXPECT_EQ(winner.items->NbrItems(), c.reporterLoses ? c.other : c.reporter) << c.what;
    }
}

TEST_F(CharacterTest, TheStunLastsTheRulesDurationThenTheBodyIsDrivenAgain) {
    const test::TestRunner a = Runner("A", 0, {0, 0, 0}, 1);
    const test::TestRunner b = Runner("B", 1, {0, 0, 4});
    a.handler->onCollideCharacter.Invoke(b.character);
    // Looks at the runner 0.1 before and 0.1 after the end of the stun: still frozen at about 0.9,
    // driven again at about 1.1. The margin absorbs the rounding to whole steps.
    world.RunFor(kStun - 0.1f, engine::Time::kFixedDelta);
    EXPECT_TRUE(Stunned(b));
    world.RunFor(0.2f, engine::Time::kFixedDelta);
    EXPECT_TRUE(Driven(b));
    EXPECT_EQ(b.body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
}

TEST_F(CharacterTest, WithoutLoseBurgersOnCollideTheLoserIsStunnedButKeepsItsFood) {
    arena.def().LoseBurgersOnCollide = false;
    const test::TestRunner a = Runner("A", 0, {0, 0, 0}, 3);
    const test::TestRunner b = Runner("B", 1, {0, 0, 4}, 1);
    a.handler->onCollideCharacter.Invoke(b.character);
    Step();
    EXPECT_TRUE(Stunned(b));
    EXPECT_EQ(b.items->NbrItems(), 1);
}

TEST_F(CharacterTest, RunnersCarryingAsManyItemsBumpWithoutEffect) {
    // Tests a tie both with empty stacks and with two items each. Both runners report, so neither
    // direction of the comparison may treat equal counts as a loss.
    for (const int count : {0, 2}) {
        const test::TestRunner a = Runner("A" + std::to_string(count), 0, {10.0f * count, 0, 0}, count);
        const test::TestRunner b = Runner("B" + std::to_string(count), 1, {10.0f * count, 0, 4}, count);
        a.handler->onCollideCharacter.Invoke(b.character);
        b.handler->onCollideCharacter.Invoke(a.character);
        Step();
        for (const test::TestRunner* r : {&a, &b}) {
            EXPECT_TRUE(Driven(*r)) << count << " each";
            EXPECT_EQ(StunTriggers(*r), 0) << count << " each";
            EXPECT_EQ(r->items->NbrItems(), count) << count << " each";
        }
    }
}

TEST_F(CharacterTest, AStunnedRunnersOwnReportsStunNobody) {
    const test::TestRunner big = Runner("Big", 0, {0, 0, 0}, 3);
    const test::TestRunner middle = Runner("Middle", 1, {0, 0, 4}, 1);
    const test::TestRunner empty = Runner("Empty", 2, {4, 0, 0});
    // Lets Middle keep its item through the stun. Without it Middle would have 0 items, the same
    // as Empty, and its report would have no effect as a tie, whether stunned or not.
    arena.def().LoseBurgersOnCollide = false;
    big.handler->onCollideCharacter.Invoke(middle.character);
    Step();
    ASSERT_TRUE(Stunned(middle));

    // Were Middle not stunned, its 1 item against 0 would stun Empty, and its 1 against 3 would
    // stun itself a second time. Both reports must be ignored.
    middle.handler->onCollideCharacter.Invoke(empty.character);
    middle.handler->onCollideCharacter.Invoke(big.character);
    Step();
    EXPECT_TRUE(Driven(empty));
    EXPECT_EQ(StunTriggers(middle), 1) << "not stunned again by its own report";
}

TEST_F(CharacterTest, AProtectedLoserIsStunnedButLosesNothing) {
    const test::TestRunner a = Runner("A", 0, {0, 0, 0}, 3);
    const test::TestRunner thief = Runner("Thief", 1, {0, 0, 4}, 1);
    // Protects the items but not the runner: with 1 against 3 it still loses the bump and is
    // frozen, yet its stack stays whole.
    thief.items->SetInvincible(5);
    a.handler->onCollideCharacter.Invoke(thief.character);
    Step();
    EXPECT_TRUE(Stunned(thief));
    EXPECT_EQ(thief.items->NbrItems(), 1);
    EXPECT_EQ(thief.items->itemsParts[0]->curCharacter, thief.character);
}

TEST_F(CharacterTest, LostItemsBecomeCollectableOneAfterAnotherFlyingOnesIncluded) {
    const test::TestRunner r = Runner("Runner", 0, {0, 0, 0}, 4);
    const Ref<ItemFood> flying = arena.Item(r.body->Node().Position());
    r.items->OnTryTakeItem(flying);
    // The expected order is the landed stack from its first item up, then the item still in
    // flight.
    std::vector<Ref<ItemFood>> expected = r.items->itemsParts;
    expected.push_back(flying);

    // No frame runs between this reading and the checks, so the times can be compared with the
    // same clock value.
    const float now = engine::Time::Now();
    r.character->LoseBurgers();
    EXPECT_EQ(r.items->NbrItems(), 0);
    EXPECT_TRUE(r.items->comingBurgers.empty());
    // The first item waits 0.3 and each further one 0.02 longer, so the fifth waits 0.3 + 4 * 0.02
    // = 0.38. There is one entry for each of the four landed items and the flying one.
    const float delays[] = {0.3f, 0.32f, 0.34f, 0.36f, 0.38f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i]->vulnerableTime, now + delays[i], 1e-5f) << "item " << i;
        EXPECT_FALSE(expected[i]->curCharacter.alive()) << "item " << i;
    }
}

TEST_F(CharacterTest, ARunnerWithNothingLandedLosesNothingWhenBumped) {
    const test::TestRunner a = Runner("A", 0, {0, 0, 0}, 1);
    const test::TestRunner b = Runner("B", 1, {0, 0, 4});
    const Ref<ItemFood> flying = arena.Item(b.body->Node().Position());
    // Still in flight at the bump, so it does not count as carried: were it counted, 1 against 1
    // would be a tie and nobody would be stunned. Calling LoseBurgers directly does release flying
    // items, but a bump against an empty stack does not get that far.
    b.items->OnTryTakeItem(flying);
    a.handler->onCollideCharacter.Invoke(b.character);
    Step();
    EXPECT_TRUE(Stunned(b));
    EXPECT_EQ(flying->curCharacter, b.character) << "its flying item stays with it";
}

TEST_F(CharacterTest, AStunnedRunnerTakesNoFoodAndItsRequestsWaitForTheStunsEnd) {
    const test::TestRunner a = Runner("A", 0, {0, 0, 0}, 1);
    const test::TestRunner b = Runner("B", 1, {0, 0, 4});
    a.handler->onCollideCharacter.Invoke(b.character);
    Step();

    const Ref<ItemFood> item = arena.Item(b.body->Node().Position());
    b.items->OnTryTakeItem(item);
    EXPECT_FALSE(item->curCharacter.alive());
    const Vec3 frozenAt = b.body->Node().Position();
    // Written during the stun: the body must not move now, but the value has to be kept until it
    // is driven again.
    b.controller->requestVelocity = {3, 0, 0};
    world.RunFor(kStun / 2, engine::Time::kFixedDelta);
    EXPECT_TRUE(engine::Near(b.body->Node().Position(), frozenAt));

    // Together with the half before, this makes 1.5 stun durations, well past the end. With no
    // gravity on these runners, the velocity equals the request exactly.
    world.RunFor(kStun, engine::Time::kFixedDelta);
    EXPECT_TRUE(engine::Near(b.body->Velocity(), {3, 0, 0}, 1e-4f));
}

TEST_F(CharacterTest, RunnersThatRunIntoEachOtherStunTheOneCarryingFewer) {
    const test::TestRunner a = Runner("A", 0, {0, 0, 0}, 2);
    const test::TestRunner b = Runner("B", 1, {3, 0, 0});
    a.controller->requestVelocity = {4, 0, 0};
    // Stops at the first step that shows the stun, before it can run out again. The limit of 50
    // steps keeps the test from hanging if the two never meet.
    for (int i = 0; i < 50 && !Stunned(b); ++i)
        Step();
    EXPECT_TRUE(Stunned(b));
    EXPECT_TRUE(Driven(a));
    EXPECT_EQ(a.items->NbrItems(), 2);
}

TEST_F(CharacterTest, CarryingFollowsTheChangePlusTheLandedItems) {
    const test::TestRunner r = Runner("Runner", 0, {0, 0, 0});
    const Ref<engine::AnimationDriver> anim = r.character->anim;

    // The change is added to the landed items: 1 + 0 is above 0, so the flag is set although
    // nothing has landed yet.
    r.items->OnTryTakeItem(arena.Item(r.body->Node().Position()));
    EXPECT_TRUE(anim->GetBool("IsCarrying")) << "the first pick-up counts while it flies";
    test::LetFlightsEnd(world);
    Give(r, 2);

    // Robbed of two of three: one item stays, yet 1 - 2 is not above 0.
    r.items->listItemToSteal(r.items->itemsParts[1]);
    EXPECT_EQ(r.items->NbrItems(), 1);
    EXPECT_FALSE(anim->GetBool("IsCarrying"));
    // Now 1 + 1 = 2 is above 0 and the flag returns, although the stack itself has not changed
    // since the robbery.
    r.character->OnChangeNbrItem(1);
    EXPECT_TRUE(anim->GetBool("IsCarrying"));
}

TEST_F(CharacterTest, TheRunAnimationIsTheSpeedOverTheTopSpeedOfItsKind) {
    // A player is measured against 7.5 and an AI against aiTop: 3.75 gives 0.5 for the first and
    // 3.75 / 5 = 0.75 for the second. A player at 9 would reach 1.2 and is held at 1. A top speed
    // of 0 must give 0 and not a division by zero.
    const struct {
        bool isPlayer;
        float aiTop;
        float speed;
        float expected;
    } cases[] = {{true, 5, 3.75f, 0.5f},
                 {false, 5, 3.75f, 0.75f},
                 {true, 5, 9, 1},
                 {false, 5, 0, 0},
                 {false, 0, 3, 0}};
    float x = 0;
    for (const auto& c : cases) {
        const test::TestRunner r = Runner("Runner" + std::to_string(x), 0, {x, 0, 0});
        x += 10;
        r.character->isPlayer = c.isPlayer;
        // Changed after the runner was created, so the character has to read the top speed from
        // the rules while it runs.
        arena.def().AI.maxMoveSpeed = c.aiTop;
        r.controller->requestVelocity = {0, 0, c.speed};
        Step();
        EXPECT_NEAR(r.character->anim->GetFloat("Speed"), c.expected, 1e-4f)
            << (c.isPlayer ? "player at " : "AI at ") << c.speed << " of " << c.aiTop;
    }
}

TEST_F(CharacterTest, ADeliveryStartsTheThrowAnimation) {
    const test::TestRunner r = Runner("Runner", 0, {0, 0, 0});
    // Stands in for a real delivery: only the event is raised, and the state must change at once,
    // without a frame.
    r.items->onDropItem.Invoke();
    EXPECT_EQ(r.character->anim->CurrentStateName(), "Throw");
}

TEST_F(CharacterTest, SetTeamGivesTheBodyTheTeamsOwnMaterial) {
    // Taken straight from the arena because no animation is needed. It starts in team 2, so the
    // index and material of team 3 can only come from the SetTeam call below.
    test::TestRunner r = arena.Runner("Runner", 2, {0, 0, 0}, nullptr);
    const Ref<engine::SkinnedMeshRenderer> skin =
        r.character->GetSceneObject().AddComponent<engine::SkinnedMeshRenderer>();
    // Must be assigned before SetTeam, which puts the material on this renderer.
    r.character->renderer = skin;
    r.character->SetTeam(3, arena.controller, nullptr);
    EXPECT_EQ(r.character->team->TeamIdx, 3);
    EXPECT_EQ(skin->material, arena.def().teams[3].materialCharacter);
}

} // namespace
