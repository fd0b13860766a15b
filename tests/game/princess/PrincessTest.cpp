/*
 * Checks how a princess takes deliveries of food: the amount she holds changes at once, while a
 * combo counter and the scale of her body catch up over the following frames. A test sets up a
 * TestWorld with a PrincessRig on it, hands over items and compares the outcome with written-out
 * amounts, sizes and waits. DeliverAndWatch turns one delivery into a list of counter showings by
 * polling an animation trigger after each frame, and small helpers reduce such results to values
 * that assertions can compare. Time moves on in steps of kFrame, so waits are exact only to within
 * a frame.
 */
#include "game/princess/Princess.h"

#include "platform/core/Time.h"
#include "tests/game/princess/PrincessRig.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Vibration/VibrationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using test::PrincessRig;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Toolkit::Vibration::VibrationManager;

namespace {

constexpr float kFrame = PrincessRig::kFrame;

// One showing of the combo counter: when, what it said and how big she was then.
struct Shown {
    float time;
    std::string text;
    float scale;
};

// Delivers within a frame and notes every showing of the counter from that frame on, for `seconds`.
std::vector<Shown> DeliverAndWatch(test::TestWorld& world, PrincessRig& rig,
                                   const std::vector<Ref<ItemFood>>& items, float seconds = 1) {
    std::vector<Shown> seen;
    const Ref<Princess> princess = rig.princess;
    const auto note = [&] {
        // The text alone cannot reveal a repeated showing such as "+34" twice, so the consumed
        // trigger is what counts as one. It is visible for a single frame, hence the call after
        // each step.
        if (princess->ComboAnim->TriggerConsumedThisFrame(princess->comboShowId))
            seen.push_back({Time::Now(), princess->comboText->text, rig.BodyScale()});
    };
    rig.Deliver(items);
    // The first showing belongs to the delivery's own frame and would be lost if polling began
    // with the loop.
    note();
    const float end = Time::Now() + seconds;
    while (Time::Now() < end) {
        world.Frame(kFrame);
        note();
    }
    return seen;
}

// A wait ends in the first frame that reaches its end.
::testing::AssertionResult WaitedFor(float elapsed, float wait) {
    // The 1e-4 absorbs float rounding at both ends. A wait of 0.1 s passes from 0.1 s up to 0.1 s
    // plus one frame.
    if (elapsed > wait - 1e-4f && elapsed < wait + kFrame + 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << elapsed << " s is not a wait of " << wait << " s";
}

std::vector<std::string> Texts(const std::vector<Shown>& seen) {
    std::vector<std::string> texts;
    for (const Shown& s : seen)
        texts.push_back(s.text);
    return texts;
}

// The vibration service's lines: the type when one played, "-" when a request was dropped.
std::vector<std::string> Vibrations(test::TestWorld& world) {
    std::vector<std::string> lines;
    for (const std::string& line : world.log().Texts(LogLevel::Info)) {
        // The prefix is 8 characters with its space, so "Vibrate SMALL" yields "SMALL". The two
        // prefixes exclude each other, so a log line adds at most one entry.
        if (line.starts_with("Vibrate ")) lines.push_back(line.substr(8));
        if (line.starts_with("Vibration ignored")) lines.push_back("-");
    }
    return lines;
}

class PrincessFeeding : public ::testing::Test {
protected:
    test::TestWorld world;
    // Must stay below world: members are built in declaration order and the rig is constructed
    // from it.
    PrincessRig rig{world};
};

TEST_F(PrincessFeeding, OnCreationTheGaugeAimsAtEmptyAndThePiecesOfTheBrokenPodiumAreListedInOrder) {
    EXPECT_FLOAT_EQ(rig.princess->GaugeBar->targetValue, 0);
    EXPECT_EQ(rig.princess->currentFood, 0);
    EXPECT_THAT(rig.princess->breakables, ElementsAreArray(rig.pieces));
    // DeliverAndWatch polls this id, so the tests of the counter depend on it.
    EXPECT_EQ(rig.princess->comboShowId, AnimationDriver::StringToHash("Show"));
    EXPECT_EQ(rig.princess->foodId, AnimationDriver::StringToHash("Food"));
}

TEST(PrincessTeam, SetTeamDressesHerInHerTeamsMaterialsAndColourAndHidesTheBrokenPodium) {
    // Team 0 is the player's and team 2 is not, so both values of the "Player" flag are covered.
    for (const int team : {0, 2}) {
        test::TestWorld world;
        PrincessRig rig(world);
        rig.princess->SetTeam(team, rig.endCinematic);
        const TeamDef& def = rig.rules->teams[static_cast<std::size_t>(team)];
        EXPECT_EQ(rig.princess->team->TeamIdx, team);
        EXPECT_EQ(rig.princess->anim->GetBool("Player"), team == 0) << "team " << team;
        EXPECT_EQ(rig.princess->renderer->material, def.materialPrincess);
        EXPECT_EQ(rig.princess->platform->material, def.materialPlatform);
        for (const Ref<PhysicsBody>& piece : rig.pieces)
            EXPECT_EQ(piece->GetComponent<MeshRenderer>()->material, def.materialPlatform);
        EXPECT_FALSE(rig.breakable.activeSelf());
        EXPECT_EQ(rig.princess->GaugeBar->gaugeImage->colour, def.color);
        EXPECT_EQ(rig.princess->endCinematic, rig.endCinematic);
        EXPECT_FLOAT_EQ(rig.BodyScale(), PrincessRig::kEmptyScale);
    }
}

TEST_F(PrincessFeeding, FiveGoodItemsCountAtOnceWhileTheComboCountsThemUpAndSheGrowsStepByStep) {
    rig.princess->SetTeam(1, rig.endCinematic);
    rig.princess->TakeAllFood(rig.Good(5));
    EXPECT_EQ(rig.princess->currentFood, 5);
    // The maximum here is 20, so 5 items make 5 / 20 = 0.25, or 25 on the blend shapes' scale of
    // 100. No frame has run yet, so these values come from the call itself.
    EXPECT_FLOAT_EQ(rig.princess->renderer->GetBlendShapeWeight(0), 25);
    EXPECT_FLOAT_EQ(rig.princess->platform->GetBlendShapeWeight(0), 25);
    EXPECT_FLOAT_EQ(rig.princess->GaugeBar->targetValue, 0.25f);
    EXPECT_FLOAT_EQ(rig.princess->anim->GetFloat("Food"), 0.25f);
    EXPECT_TRUE(rig.princess->anim->IsTriggerSet("Eat"));
    EXPECT_TRUE(rig.canvas.activeSelf());
}

TEST_F(PrincessFeeding, FiveItemsShowPlusOneToPlusFourAtShorteningIntervalsThenPlusFive) {
    const std::vector<Shown> seen = DeliverAndWatch(world, rig, rig.Good(5));
    const std::vector<std::string> texts = {"+1", "+2", "+3", "+4", "+5"};
    // Each gap is 0.01 s shorter than the one before; five showings have four gaps.
    const float intervals[] = {0.1f, 0.09f, 0.08f, 0.07f};
    const float fullness[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
    // Stops the test on a mismatch, since the loop below indexes the arrays by the number of
    // showings.
    ASSERT_EQ(Texts(seen), texts);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].scale, PrincessRig::ScaleAt(fullness[i])) << texts[i];
        if (i > 0) {
            EXPECT_TRUE(WaitedFor(seen[i].time - seen[i - 1].time, intervals[i - 1])) << texts[i];
        }
    }
}

TEST_F(PrincessFeeding, OneItemShowsPlusOneAtOnceWithNoCountingSteps) {
    rig.princess->TakeAllFood(rig.Good(1));
    EXPECT_EQ(rig.princess->comboText->text, "+1");
    EXPECT_FLOAT_EQ(rig.BodyScale(), PrincessRig::ScaleAt(0.05f));
    // A new delivery counts from "+1" again instead of going on to "+2".
    EXPECT_EQ(Texts(DeliverAndWatch(world, rig, rig.Good(1), 0.5f)), std::vector<std::string>{"+1"});
}

TEST(PrincessLargeDelivery, CountsUpInSeventeenStridesThenShowsItsTotal) {
    test::TestWorld world;
    // With a maximum of 100, one item is worth 0.01 of fullness, so the first stride of two gives
    // 0.02.
    PrincessRig rig(world, 100);
    std::vector<std::string> texts;
    for (int k = 2; k <= 34; k += 2)
        texts.push_back("+" + std::to_string(k));
    // The last stride already reaches 34, and the closing total shows the same text again, which
    // makes 18 showings.
    texts.push_back("+34");
    const std::vector<Shown> seen = DeliverAndWatch(world, rig, rig.Good(34), 2);
    ASSERT_EQ(Texts(seen), texts);
    EXPECT_FLOAT_EQ(seen.front().scale, PrincessRig::ScaleAt(0.02f));
    EXPECT_FLOAT_EQ(seen.back().scale, PrincessRig::ScaleAt(0.34f));
    // Six reductions of 0.01 s from 0.1 s leave 0.04 s for the seventh gap.
    EXPECT_TRUE(WaitedFor(seen[7].time - seen[6].time, 0.04f)) << "from the seventh step on";
}

struct MixedCase {
    // True stands for a good item, false for a bad one, in the order they are taken.
    std::vector<bool> items;
    int endFood;
    std::vector<float> fullness; // at every showing
};

TEST(PrincessMixedDelivery, BadFoodTakesOneAwayButNeverBelowEmptyWhileTheCounterCountsEveryItem) {
    // Order matters: three good then one bad leaves 3 - 1 = 2, while a bad one first finds her
    // empty and costs nothing, leaving 3. The expected fullness is the final amount less the items
    // still to be counted, not below 0: ending at 2 of 20, the four showings stand for -1, 0, 1
    // and 2, so 0, 0, 0.05 and 0.1.
    const std::vector<MixedCase> cases = {
        {{true, true, true, false}, 2, {0, 0, 0.05f, 0.1f}},
        {{false, true, true, true}, 3, {0, 0.05f, 0.1f, 0.15f}},
    };
    for (const MixedCase& c : cases) {
        test::TestWorld world;
        PrincessRig rig(world);
        const std::vector<Shown> seen = DeliverAndWatch(world, rig, rig.Items(c.items));
        EXPECT_EQ(rig.princess->currentFood, c.endFood);
        EXPECT_THAT(Texts(seen), ElementsAre("+1", "+2", "+3", "+4")) << "ends at " << c.endFood;
        ASSERT_EQ(seen.size(), c.fullness.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_FLOAT_EQ(seen[i].scale, PrincessRig::ScaleAt(c.fullness[i]))
                << "ends at " << c.endFood << ", " << i;
    }
}

TEST_F(PrincessFeeding, FoodBeyondTheMaximumIsLost) {
    rig.princess->TakeAllFood(rig.Good(25));
    EXPECT_EQ(rig.princess->currentFood, 20);
    EXPECT_FLOAT_EQ(rig.princess->renderer->GetBlendShapeWeight(0), 100);
}

TEST_F(PrincessFeeding,
       TheDeliveryThatFillsHerRaisesBigPrincessInItsFrameAndHerPodiumBreaksAfterTheFinalCount) {
    rig.princess->SetTeam(1, rig.endCinematic);
    struct Big {
        Ref<Princess> princess;
        float time;
        bool displayShown;
    };
    std::vector<Big> big;
    // The display's state is read inside the handler, so it must already be hidden when the event
    // is raised.
    rig.princess->onBigPrincess.Add([&](Ref<Princess> p) {
        big.push_back({p, Time::Now(), rig.canvas.activeSelf()});
    });
    float brokeAt = -1;
    rig.princess->onDestroyPlatform.Add([&brokeAt] { brokeAt = Time::Now(); });

    // 17 stays below the maximum of 20, and the 3 that follow reach it exactly. The two seconds
    // between give a wrongly raised event time to show up.
    rig.princess->TakeAllFood(rig.Good(17));
    world.RunFor(2, kFrame);
    EXPECT_TRUE(big.empty());
    EXPECT_LT(brokeAt, 0);

    // The default second of watching is enough: the last count comes after about 0.19 s and the
    // break 0.33 s later.
    const std::vector<Shown> seen = DeliverAndWatch(world, rig, rig.Good(3));
    ASSERT_EQ(Texts(seen), std::vector<std::string>({"+1", "+2", "+3"}));
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].princess, rig.princess);
    EXPECT_FLOAT_EQ(big[0].time, seen.front().time) << "raised in the frame of the delivery";
    EXPECT_FALSE(big[0].displayShown) << "the food display is hidden at once";
    EXPECT_TRUE(WaitedFor(brokeAt - seen.back().time, 0.33f));

    rig.princess->TakeAllFood(rig.Good(1));
    EXPECT_EQ(big.size(), 2u) << "every delivery that leaves her full raises it again";
}

TEST(PrincessVibrations, ThePlayersPrincessAsksForASmallOneAtEveryCountingStepAndOthersNever) {
    struct Case {
        int team;
        std::vector<std::string> lines;
    };
    // Five items give four requests, as the closing "+5" asks for none. They fall at about 0, 0.1,
    // 0.19 and 0.27 s; the third comes only 0.09 s after the last one played and is dropped. For
    // team 3 the list is empty, so not even a dropped request is logged.
    for (const Case& c : {Case{0, {"SMALL", "SMALL", "-", "SMALL"}}, Case{3, {}}}) {
        test::TestWorld world;
        PrincessRig rig(world);
        rig.princess->SetTeam(c.team, rig.endCinematic);
        DeliverAndWatch(world, rig, rig.Good(5));
        EXPECT_EQ(Vibrations(world), c.lines) << "team " << c.team;
    }
}

// The runner's delivery plays a MEDIUM one in the same frame; a later step vibrates only once the last
// played one is at least 0.1 s old.
TEST(PrincessVibrations, AfterTheDeliverysMediumOneOnlyStepsFarEnoughFromTheLastPlayedOneVibrate) {
    test::TestWorld world;
    PrincessRig rig(world);
    rig.princess->SetTeam(0, rig.endCinematic);
    rig.Deliver(rig.Good(12), [] { VibrationManager::Vibrate(VibrationManager::VibrationType::MEDIUM); });
    world.RunFor(1, kFrame);
    // Twelve items make eleven requests after the MEDIUM one. The first shares its frame and is
    // dropped, the second comes 0.1 s later and plays. Once the gaps shrink to 0.04 s, two
    // requests in a row are dropped before the next plays, about 0.13 s after the last.
    EXPECT_THAT(Vibrations(world),
                ElementsAre("MEDIUM", "-", "SMALL", "-", "SMALL", "-", "SMALL", "-", "-", "SMALL", "-", "-"));
}

} // namespace
