// Food on the real level: picking a burger up, stealing, bumping, and delivering to the princess.

#include "game/food/SpawnItem.h"
#include "platform/core/Format.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/MathAssertions.h"
#include "toolkit/Effects/FX.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Ref;
using engine::Vec3;

// Expected time from the pick-up to the landing on the stack; a frame of tolerance is added where
// it is compared.
constexpr float kFlightToStack = 0.2f; // s
constexpr float kFrame = test::Scenario::kStep;
constexpr float kSlack = 1e-4f;

float Now() {
    return engine::Time::Now();
}

// The player's runner put three units out from a spawner's waiting burger, on the side away from the
// middle of the arena, and steered straight at it. One case per normal spawner of the arena.
class PickUp : public ::testing::TestWithParam<int> {};

TEST_P(PickUp, TheRunnerSteeredOntoAWaitingBurgerStacksItAfterItsFlight) {
    test::Scenario s;
    steps::StartWithStillAIs(s);
    Character& runner = steps::PlayerRunner(s);
    ItemsCharacter& stack = *runner.itemsCharacter;
    std::vector<Ref<SpawnItem>> spawners;
    // The parameter indexes this filtered list, so a spawner with AlwaysSpawn set takes up no
    // case. ItemsController's order decides which burger a case number means.
    for (const Ref<SpawnItem>& spawner : s.core().itemsController->AllSpawnItem)
        if (!spawner->AlwaysSpawn) spawners.push_back(spawner);
    ASSERT_LT(static_cast<std::size_t>(GetParam()), spawners.size());
    const SpawnItem& spawner = *spawners[static_cast<std::size_t>(GetParam())];
    // A reference of its own is needed, because the pick-up unsets the spawner's curItem and the
    // later checks still ask for this very burger.
    const Ref<ItemFood> burger = spawner.curItem;
    ASSERT_TRUE(burger.alive());
    const Vec3 at = burger->Node().Position();
    // Direction from the origin to the burger on the ground plane. A burger at (6, 8) in x and z
    // gives (0.6, 0.8), which puts the runner at (7.8, 10.4), and steering at the burger then
    // means running inwards.
    const Vec3 out = Vec3{at.x, 0, at.z}.Normalized();
    runner.bodyCharacterController->Node().SetPosition({at.x + 3 * out.x, 0, at.z + 3 * out.z});
    s.Frames(2);
    // The log is compared as a whole list below, so whatever the start and the placing logged has
    // to go first.
    s.world().log().Clear();

    steps::DragTowards(s, runner, at);
    ASSERT_TRUE(steps::RunUntil(
        s, [&] { return !stack.comingBurgers.empty(); }, 1.0f))
        << "the runner ran through the burger of " << spawner.GetSceneObject().GetName() << " at (" << at.x
        << ", " << at.z << ") and is now at (" << steps::BodyPosition(runner).x << ", "
        << steps::BodyPosition(runner).z << ")";
    // Read straight after the wait, before another frame runs, since the flight is timed from
    // here.
    const float pickedAt = Now();
    // With the finger still down the runner would be steered on during the flight and could reach
    // another burger, which would upset the counts below.
    s.touches().Up();

    EXPECT_EQ(stack.NbrItems(), 0) << "still flying";
    ASSERT_EQ(stack.comingBurgers.size(), 1u);
    EXPECT_EQ(stack.comingBurgers[0], burger);
    EXPECT_EQ(burger->curCharacter, s.core().CurrentPlayer->character);
    EXPECT_FALSE(spawner.curItem.IsSet()) << "the spawner lets it go";
    EXPECT_EQ(s.world().log().Texts(engine::LogLevel::Info), std::vector<std::string>{"Vibrate SMALL"});

    ASSERT_TRUE(steps::RunUntil(
        s, [&] { return stack.NbrItems() == 1; }, 1.0f));
    // Both moments are only seen at the end of a frame, so the measured flight may be off by one
    // frame in either direction.
    EXPECT_NEAR(Now() - pickedAt, kFlightToStack, kFrame + kSlack);
    EXPECT_EQ(stack.itemsParts[0], burger);
    EXPECT_TRUE(stack.comingBurgers.empty());
}

// The end of the range is left out, so the cases are 0 to 5. Fewer than six normal spawners make
// the last cases fail at the size check.
INSTANTIATE_TEST_SUITE_P(NormalSpawners, PickUp, ::testing::Range(0, 6));

// The same steering from the runner's start spot, without placing it first.
TEST(PickUpFromTheStart, TheRunnerSteeredFromItsSpawnSpotOntoTheNearestBurgerTakesIt) {
    test::Scenario s;
    steps::StartWithStillAIs(s);
    Character& runner = steps::PlayerRunner(s);
    Ref<ItemFood> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<SpawnItem>& spawner : s.core().itemsController->AllSpawnItem) {
        // A spawner may have no live burger at this moment; it is passed over before its item is
        // dereferenced.
        if (spawner->AlwaysSpawn || !spawner->curItem.alive()) continue;
        const float d =
            steps::HorizontalDistance(spawner->curItem->Node().Position(), steps::BodyPosition(runner));
        // The strict comparison keeps the first of two equally near burgers, so the choice stays
        // the same from run to run.
        if (d < best) {
            best = d;
            nearest = spawner->curItem;
        }
    }
    ASSERT_TRUE(nearest.alive());
    const Vec3 at = nearest->Node().Position();

    steps::DragTowards(s, runner, at);
    // The distance is whatever the level gives here, not a fixed three units, hence the longer
    // limit of 3 s.
    EXPECT_TRUE(steps::RunUntil(
        s, [&] { return !runner.itemsCharacter->comingBurgers.empty(); }, 3.0f))
        << "the runner ran through the burger at (" << at.x << ", " << at.z << ") and is now at ("
        << steps::BodyPosition(runner).x << ", " << steps::BodyPosition(runner).z << ")";
}

// The thief is the player's runner and starts with an empty stack, while the victim carries three
// landed burgers. The tests call Touch directly, so each steal happens at a chosen moment without
// steering anyone into contact.
class Steal : public ::testing::Test {
protected:
    void SetUp() override {
        steps::StartWithStillAIs(s);
        thief = &steps::PlayerRunner(s);
        victim = s.core().AllCharacters[1].get();
        bystander = s.core().AllCharacters[2].get();
        steps::GiveLandedBurgers(s, *victim, 3);
        ASSERT_EQ(victim->itemsCharacter->NbrItems(), 3);
    }

    test::Scenario s;
    Character* thief = nullptr;
    Character* victim = nullptr;
    Character* bystander = nullptr;
};

TEST_F(Steal, TakesTheTouchedItemAndEverythingAboveIt) {
    // A copy, because the steal changes the victim's own list and the original order is needed for
    // both comparisons.
    const std::vector<Ref<ItemFood>> before = victim->itemsCharacter->itemsParts;

    steps::Touch(*thief, before[1]);

    // Touching index 1 of three leaves index 0 behind and sends indices 1 and 2 flying, still in
    // their old order.
    EXPECT_EQ(victim->itemsCharacter->itemsParts, std::vector<Ref<ItemFood>>{before[0]});
    EXPECT_EQ(thief->itemsCharacter->comingBurgers, (std::vector<Ref<ItemFood>>{before[1], before[2]}));
    // 0.25 s outlasts the 0.2 s flight, so both items have landed.
    s.RunFor(0.25f);
    // before[1] lands first, then before[2] is put in below it, so the stolen part ends up upside
    // down.
    EXPECT_EQ(thief->itemsCharacter->itemsParts, (std::vector<Ref<ItemFood>>{before[2], before[1]}))
        << "each landing goes to the bottom";
}

TEST_F(Steal, ProtectsTheThiefForItsInvincibilityTime) {
    const float protection = thief->itemsCharacter->invincibilityTime;
    // Touching the bottom item takes the whole stack, which is why three burgers are expected on
    // the thief after the flight.
    steps::Touch(*thief, victim->itemsCharacter->GetFirstItem());
    const float stolenAt = Now();
    s.RunFor(0.25f);
    ASSERT_EQ(thief->itemsCharacter->NbrItems(), 3);

    // Just before the protection ends, neither the victim nor another runner can take anything back.
    s.RunFor(protection - 0.25f - 2 * kFrame);
    // The two waits add up to the protection less two frames. This check guards that premise: if
    // the time had already run out, the refused touches below would prove nothing.
    ASSERT_LT(Now(), stolenAt + protection);
    // Both touch the bottom item, so a steal that got through would empty the thief's stack and
    // show at once in the count.
    steps::Touch(*victim, thief->itemsCharacter->GetFirstItem());
    steps::Touch(*bystander, thief->itemsCharacter->GetFirstItem());
    EXPECT_EQ(thief->itemsCharacter->NbrItems(), 3);
    EXPECT_TRUE(victim->itemsCharacter->comingBurgers.empty());
    EXPECT_TRUE(bystander->itemsCharacter->comingBurgers.empty());

    // From two frames before the end, three frames lead just past it, so the limit is tested
    // closely from both sides.
    s.Frames(3);
    ASSERT_GE(Now(), stolenAt + protection);
    steps::Touch(*bystander, thief->itemsCharacter->GetFirstItem());
    EXPECT_EQ(thief->itemsCharacter->NbrItems(), 0);
    EXPECT_EQ(bystander->itemsCharacter->comingBurgers.size(), 3u);
}

TEST_F(Steal, LeavesTheVictimOpenToTheNextThief) {
    // No frame runs between the two steals: the second thief comes while the first loot is still
    // in flight, and takes the one burger left at the bottom.
    steps::Touch(*thief, victim->itemsCharacter->itemsParts[1]);
    steps::Touch(*bystander, victim->itemsCharacter->GetFirstItem());
    EXPECT_EQ(victim->itemsCharacter->NbrItems(), 0);
    EXPECT_EQ(bystander->itemsCharacter->comingBurgers.size(), 1u);
}

// The player's runner with one burger runs into a still AI runner that carries three.
class Bump : public ::testing::Test {
protected:
    void SetUp() override {
        steps::StartWithStillAIs(s);
        small = &steps::PlayerRunner(s);
        big = s.core().AllCharacters[1].get();
        // The single burger is kept by reference so the tests can follow it after it has left the
        // stack.
        lost = steps::GiveLandedBurgers(s, *small, 1)[0];
        steps::GiveLandedBurgers(s, *big, 3);
        // Side by side in an open part of the arena, away from drop zones and spawners.
        small->bodyCharacterController->Node().SetPosition({-11, 0, -3});
        // Two units further along x than the small runner, so the drag to the right leads straight
        // into the big one.
        big->bodyCharacterController->Node().SetPosition({-9, 0, -3});
        s.Frames(2);

        steps::Drag(s, {1, 0});
        // A stun shows as the runner's body controller being switched off, so this waits for the
        // first frame in which it is inactive.
        ASSERT_TRUE(steps::RunUntil(
            s, [&] { return !small->bodyCharacterController->IsActiveAndEnabled(); }, 2.0f))
            << "the runners never bumped";
        // This is the frame in which the stun was noticed; comparisons with it therefore allow one
        // frame.
        stunnedAt = Now();
    }

    test::Scenario s;
    Character* small = nullptr;
    Character* big = nullptr;
    Ref<ItemFood> lost;
    float stunnedAt = 0;
};

TEST_F(Bump, StunsTheRunnerWithFewerItems) {
    const engine::PhysicsBody& body = *small->bodyCharacterController->body;
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(body.detectCollisions) << "a stunned runner takes part in no contact";
    EXPECT_TRUE(small->mover->GetComponentInChildren<Toolkit::FX>().alive()) << "the stun effect plays";

    // The winner is neither stopped nor robbed: its controller stays active and it keeps all three
    // burgers.
    EXPECT_TRUE(big->bodyCharacterController->IsActiveAndEnabled());
    EXPECT_EQ(big->itemsCharacter->NbrItems(), 3);
}

TEST_F(Bump, ThrowsOffTheFoodOfTheStunnedRunner) {
    EXPECT_EQ(small->itemsCharacter->NbrItems(), 0);
    ASSERT_TRUE(lost.alive());
    EXPECT_FALSE(lost->curCharacter.alive()) << "free again";
    EXPECT_TRUE(lost->collider->activeSelf()) << "can be picked up again";
    EXPECT_FALSE(lost->body->isKinematic) << "thrown";
    // vulnerableTime is a point on the game clock, not a duration: a stun at 10.0 s gives about
    // 10.3 s.
    EXPECT_NEAR(lost->vulnerableTime, stunnedAt + 0.3f, kFrame + kSlack);
    // The burger now hangs beside the runner in the scene tree, no longer below it, so it does not
    // move along with it.
    EXPECT_EQ(lost->Node().Parent(), small->Node().Parent());
}

TEST_F(Bump, FreesTheStunnedRunnerAfterTheStunDuration) {
    // The winner steps away and the finger turns back during the stun; the runner obeys once it is over.
    big->bodyCharacterController->Node().SetPosition({-9, 0, 2});
    // The finger is still down from the set-up, so a move is enough to reverse the steering from
    // right to left.
    s.touches().MoveTo(steps::kScreenCentre - engine::Vec2{steps::kDragReach, 0});
    const Vec3 heldAt = steps::BodyPosition(*small);
    ASSERT_TRUE(steps::RunUntil(
        s, [&] { return small->bodyCharacterController->IsActiveAndEnabled(); }, 3.0f));

    // The expected time comes from the game's definition, so tuning stunDuration does not break
    // the test.
    EXPECT_NEAR(Now() - stunnedAt, s.core().def->stunDuration, kFrame + kSlack);
    EXPECT_LT(steps::HorizontalDistance(steps::BodyPosition(*small), heldAt), 1e-3f)
        << "frozen while stunned";
    EXPECT_TRUE(small->bodyCharacterController->body->detectCollisions);
    const Vec3 freedAt = steps::BodyPosition(*small);
    s.Frames(12);
    EXPECT_TRUE(small->bodyCharacterController->IsActiveAndEnabled());
    // Left is negative x: the runner must have covered more than one unit in these 12 frames,
    // which also shows that the turn made during the stun was not lost.
    EXPECT_LT(steps::BodyPosition(*small).x - freedAt.x, -1.0f) << "runs left again";
}

// The rules switch contacts back on when a stun ends: a loser still touching the winner meets it
// anew and is stunned again at once.
TEST_F(Bump, StunsTheLoserAgainWhenItsStunEndsStillTouchingTheWinner) {
    // With the finger up the loser does not drive into the winner, so the second stun comes from
    // the contact that lasted through the first.
    s.touches().Up();
    ASSERT_TRUE(steps::RunUntil(
        s, [&] { return small->bodyCharacterController->IsActiveAndEnabled(); }, 3.0f));
    s.Frames(3);
    EXPECT_FALSE(small->bodyCharacterController->IsActiveAndEnabled());
}

// The player's runner with five landed burgers walks into its own drop zone. The frames last 1/64 s:
// at 60 frames a second the second combo step comes exactly 0.1 s after the delivery's vibration, and
// whether it vibrates would turn on the rounding of the clock.
class Delivery : public ::testing::Test {
protected:
    // 0.015625 s is a power of two and exact in floating point, unlike 1/60 s.
    static constexpr float kStep = 1.0f / 64.0f;

    // A combo text with the time of the frame in which it was first seen.
    struct Shown {
        std::string text;
        float at;
    };

    // Plays the whole delivery once and records it, so the tests only compare what was gathered:
    // the food in the first frame, each change of the combo text and when each item vanished.
    void SetUp() override {
        steps::StartWithStillAIs(s);
        runner = &steps::PlayerRunner(s);
        princess = s.core().AllPrincess[0].get();
        steps::GiveLandedBurgers(s, *runner, 5);
        // Copied before the delivery, which empties the runner's own list.
        delivered = runner->itemsCharacter->itemsParts;
        ASSERT_EQ(delivered.size(), 5u);
        s.world().log().Clear();

        steps::DragTowards(s, *runner, s.core().CurrentDropZone[0]->Node().Position());
        ASSERT_TRUE(steps::RunUntil(
            s, [&] { return princess->currentFood != 0; }, 2.0f, kStep))
            << "the runner never reached its drop zone";
        s.touches().Up();
        deliveredAt = Now();
        foodAtOnce = princess->currentFood;
        // The first text is already up when the delivery is noticed. It is stored here so that the
        // loop has something to compare with.
        shown.push_back({princess->comboText->text, Now()});

        // -1 stands for an item that still exists, since no clock time is negative.
        destroyedAt.assign(delivered.size(), -1);
        // 0.6 s covers both processes: the last flight takes 0.17 + 4 * 0.05 = 0.37 s, and the
        // four combo waits add up to 0.34 s plus at most a frame each.
        while (Now() < deliveredAt + 0.6f) {
            s.world().Frame(kStep);
            if (princess->comboText->text != shown.back().text)
                shown.push_back({princess->comboText->text, Now()});
            for (std::size_t i = 0; i < delivered.size(); ++i)
                if (destroyedAt[i] < 0 && !delivered[i].alive()) destroyedAt[i] = Now();
        }
    }

    test::Scenario s;
    Character* runner = nullptr;
    Princess* princess = nullptr;
    std::vector<Ref<ItemFood>> delivered; // bottom first
    float deliveredAt = 0;
    int foodAtOnce = 0;
    std::vector<Shown> shown;
    std::vector<float> destroyedAt;
};

TEST_F(Delivery, CountsTheWholeStackAtOnce) {
    EXPECT_EQ(foodAtOnce, 5);
    // The count read at the end of the recording equals the first one, so the items arriving later
    // add nothing more.
    EXPECT_EQ(princess->currentFood, 5);
    EXPECT_EQ(runner->itemsCharacter->NbrItems(), 0);
    EXPECT_TRUE(runner->itemsCharacter->comingBurgers.empty());
}

TEST_F(Delivery, CountsTheComboUpAtShorteningIntervals) {
    const std::vector<std::string> texts{"+1", "+2", "+3", "+4", "+5"};
    const float waits[] = {0.1f, 0.09f, 0.08f, 0.07f};
    ASSERT_EQ(shown.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(shown[i].text, texts[i]);
    for (std::size_t i = 0; i < 4; ++i) {
        // A step appears in the first frame after its wait. 0.1 s is 6.4 frames, so it shows after
        // 7 frames or 0.109 s, between the 0.1 s and 0.116 s allowed.
        const float interval = shown[i + 1].at - shown[i].at;
        EXPECT_GE(interval, waits[i] - kSlack) << "before " << texts[i + 1];
        EXPECT_LT(interval, waits[i] + kStep + kSlack) << "before " << texts[i + 1];
    }
}

TEST_F(Delivery, SendsEachItemIntoTheMouthAndDestroysItOnArrival) {
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        // The bottom item arrives first, after 0.17 s, and each one above it 0.05 s later, up to
        // 0.37 s for the fifth.
        const float flight = 0.17f + 0.05f * static_cast<float>(i);
        ASSERT_GE(destroyedAt[i], 0) << "item " << i << " still exists";
        // The flights start in the physics step of the contact, up to one step before the frame.
        EXPECT_GE(destroyedAt[i] - deliveredAt, flight - kStep - kSlack) << "item " << i;
        EXPECT_LT(destroyedAt[i] - deliveredAt, flight + kStep + kSlack) << "item " << i;
    }
}

TEST_F(Delivery, VibratesMediumThenOnlyTheCountingStepsClearOfTheLastVibration) {
    // Stops the test before shown[1] and shown[2] are read from a list that is too short.
    ASSERT_EQ(shown.size(), 5u);
    // The log line contains the measured time, so the expected text is built with the same
    // formatter from the same two moments.
    const std::string waitedSinceSecondStep = engine::Format("{0}", shown[2].at - shown[1].at);
    // The first step falls together with the delivery's vibration and is ignored. The second comes
    // 7 frames or 0.109 s later and vibrates, the third only 6 frames or 0.094 s after that and is
    // ignored. The fourth is at least 0.17 s after the second and vibrates again; the fifth logs
    // nothing.
    EXPECT_EQ(s.world().log().Texts(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "Vibrate MEDIUM",
                  "Vibration ignored (lower or equal type SMALL / MEDIUM and delay not done 0) ",
                  "Vibrate SMALL",
                  "Vibration ignored (lower or equal type SMALL / SMALL and delay not done " +
                      waitedSinceSecondStep + ") ",
                  "Vibrate SMALL",
              }));
}

} // namespace
