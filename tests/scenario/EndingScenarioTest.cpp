// The end of a level on the real content: the first full princess decides it, her podium breaks and
// the other princesses are thrown away.

#include "game/food/SpawnItem.h"
#include "game/level/SpawnPosition.h"
#include "tests/scenario/ScenarioSteps.h"
#include "tests/support/MathAssertions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Vec3;

constexpr float kFrame = test::Scenario::kStep;
// Allowance for rounding when times summed from frames are compared.
constexpr float kSlack = 1e-4f;

float Now() {
    return engine::Time::Now();
}

// A level in play whose signals of the end are counted.
class Ending : public ::testing::Test {
protected:
    // The listeners go on before any test feeds a princess, and the log is cleared last, so
    // messages from the start of the level are not counted as part of its end.
    void SetUp() override {
        steps::StartWithStillAIs(s);
        s.core().onGameWon.AddListener([this] { ++won; });
        s.core().onGameOver.AddListener([this] { ++over; });
        s.world().log().Clear();
    }

    Princess& PrincessOf(int team) { return *s.core().AllPrincess[static_cast<std::size_t>(team)]; }
    // Hands over all the food in one call, without a runner carrying it. No frame passes, so what
    // a test reads next is the direct result of that call.
    void Feed(int team, int count) { PrincessOf(team).TakeAllFood(steps::FoodOutOfReach(s, count)); }
    void Fill(int team) { Feed(team, s.core().def->princess.maxFood); }
    // Compares addresses: a state is identified by being the controller's own object.
    bool InState(const GameStateType& state) { return s.core().GameStateMachine.CurrentState() == &state; }
    std::size_t Logged(const char* text) { return s.world().log().Count(engine::LogLevel::Info, text); }

    test::Scenario s;
    int won = 0;
    int over = 0;
};

TEST_F(Ending, ThePlayersFullPrincessWinsTheLevel) {
    // The win is decided inside this call; the checks below run before any further frame.
    Fill(0);

    EXPECT_TRUE(InState(s.core().GS_WON));
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[0]);
    EXPECT_EQ(Logged("VICTORY"), 1u);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(over, 0);
}

TEST_F(Ending, AnAIPrincessFullFirstLosesTheLevel) {
    Fill(2);

    EXPECT_TRUE(InState(s.core().GS_GAME_OVER));
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[2]);
    EXPECT_EQ(Logged("GAME OVER"), 1u);
    EXPECT_EQ(won, 0);
    EXPECT_EQ(over, 1);
}

TEST_F(Ending, StopsTheRunnersAndTheSpawners) {
    // Sets the player's runner moving first, since a zero velocity at the end would prove nothing
    // for one that had stood all along.
    steps::Drag(s, {1, 0});
    s.Frames(6);
    Fill(1);
    s.Frames(3);

    EXPECT_FALSE(s.core().CurrentPlayer->active);
    EXPECT_EQ(steps::PlayerRunner(s).bodyCharacterController->requestVelocity, Vec3::Zero());
    for (const engine::Ref<AI>& ai : s.core().AllAIs)
        EXPECT_FALSE(ai->isActif);
    for (const engine::Ref<SpawnItem>& spawner : s.core().itemsController->AllSpawnItem)
        EXPECT_FALSE(spawner->isActif) << spawner->GetSceneObject().GetName();
}

// The first full princess, then a second one a moment later: the second changes nothing.
struct TwoFullPrincesses {
    // Team numbers, where 0 is the player. The flag tells whether the level counts as won, which
    // depends on the first team alone.
    int first;
    int second;
    bool won;
};

// GoogleTest prints a parameter through this operator, so a failure names the order of the teams.
std::ostream& operator<<(std::ostream& out, const TwoFullPrincesses& p) {
    return out << "team " << p.first << " then team " << p.second;
}

// Ending is already a test fixture, so only the parameter interface is added to it.
class SecondFullPrincess : public Ending, public ::testing::WithParamInterface<TwoFullPrincesses> {};

TEST_P(SecondFullPrincess, ChangesNothing) {
    const TwoFullPrincesses& p = GetParam();
    Fill(p.first);
    // Lets the end get under way, so the second princess fills up in a level that is already
    // decided.
    s.Frames(10);
    Fill(p.second);
    s.Frames(10);

    EXPECT_TRUE(InState(p.won ? s.core().GS_WON : s.core().GS_GAME_OVER));
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[static_cast<std::size_t>(p.first)]);
    // Each message is expected once or not at all: a second end would show as a second line or as
    // the opposite one.
    EXPECT_EQ(Logged("VICTORY"), p.won ? 1u : 0u);
    EXPECT_EQ(Logged("GAME OVER"), p.won ? 0u : 1u);
    EXPECT_EQ(won, p.won ? 1 : 0);
    EXPECT_EQ(over, p.won ? 0 : 1);
}

// The player before an AI, an AI before the player, and two AI teams, where neither order can win.
INSTANTIATE_TEST_SUITE_P(Orders, SecondFullPrincess,
                         ::testing::Values(TwoFullPrincesses{0, 1, true}, TwoFullPrincesses{1, 0, false},
                                           TwoFullPrincesses{3, 2, false}));

TEST_F(Ending, TheSameFrameReportOfTwoFullPrincessesKeepsTheFirst) {
    Fill(3);
    // No frame runs between the two calls, so the order of the calls decides, and the player
    // filling up second does not turn the loss into a win.
    Fill(0);

    EXPECT_TRUE(InState(s.core().GS_GAME_OVER));
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[3]);
    EXPECT_EQ(Logged("VICTORY"), 0u);
}

// The princess of team 0 already holds 15 of 20; five more fill her. The podium breaks 0.33 s after
// her counter's final "+5".
class PodiumBreak : public Ending {
protected:
    // Takes the level to the moment the podium breaks, so each test starts on that frame. The base
    // set-up must come first, because feeding needs a level in play. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override {
        Ending::SetUp();
        Feed(0, 15);
        s.RunFor(1.0f); // that delivery's counter has ended
        Princess& winner = PrincessOf(0);
        Feed(0, 5);
        // Read before the next frame, to show that the food display goes away with the feeding
        // itself and not with the later break.
        foodHiddenAtOnce = !winner.foodCanvas->activeSelf();
        ASSERT_TRUE(steps::RunUntil(
            s, [&] { return winner.comboText->text == "+5"; }, 1.0f));
        // The clock is read once the condition is first seen, so both times are known only to the
        // frame.
        finalStepAt = Now();
        podiumWholeAtFinalStep = winner.platform->GetSceneObject().activeSelf();
        ASSERT_TRUE(steps::RunUntil(
            s, [&] { return !winner.platform->GetSceneObject().activeSelf(); }, 1.0f))
            << "the podium never broke";
        brokeAt = Now();
    }

    bool foodHiddenAtOnce = false;
    bool podiumWholeAtFinalStep = false;
    float finalStepAt = 0;
    float brokeAt = 0;
};

TEST_F(PodiumBreak, Comes033SecondsAfterTheFinalComboStep) {
    EXPECT_TRUE(foodHiddenAtOnce);
    EXPECT_TRUE(podiumWholeAtFinalStep);
    // The break shows on the first frame at or after the delay, so it may come up to one frame
    // late but not early.
    EXPECT_GE(brokeAt - finalStepAt, 0.33f - kSlack);
    EXPECT_LT(brokeAt - finalStepAt, 0.33f + kFrame + kSlack);
    EXPECT_TRUE(PrincessOf(0).breakablePlatform->activeSelf()) << "the podium in pieces shows";
    // Pieces that are no longer kinematic are moved by the physics.
    for (const engine::Ref<engine::PhysicsBody>& piece : PrincessOf(0).breakables)
        EXPECT_FALSE(piece->isKinematic);
}

TEST_F(PodiumBreak, ThrowsTheLosersFiftyUnitsAwayFromTheEndSpotIn07Seconds) {
    const Vec3 endSpot = PrincessOf(0).endCinematic->Node().Position();
    // The flight lasts 0.7 s; two more frames make sure that its last step has been taken.
    s.RunFor(0.7f + 2 * kFrame);
    for (int team = 1; team < 4; ++team) {
        const Vec3 start = s.core()
                               .CurrentDropZone[static_cast<std::size_t>(team)]
                               ->spawnPositionPrincess->Node()
                               .Position();
        // Points from the end spot through the loser's own place, and the 50 units count from that
        // place. With the end spot at (0, 0, 0) and a start at (3, 0, 4), the direction is (0.6,
        // 0, 0.8) and she lands at (33, 0, 44).
        const Vec3 away = (start - endSpot).Normalized();
        const Princess& loser = PrincessOf(team);
        EXPECT_TRUE(engine::Near(loser.Node().Position(), start + away * 50.0f, 1e-3f)) << "team " << team;
        EXPECT_FALSE(loser.foodCanvas->activeSelf()) << "team " << team;
    }
}

TEST_F(PodiumBreak, FliesTheWinnerToTheEndSpotIn07Seconds) {
    const Princess& winner = PrincessOf(0);
    s.RunFor(0.7f + 2 * kFrame);
    // Only this child node flies; the princess's own node is checked below to have stayed at her
    // spawn position.
    EXPECT_TRUE(engine::Near(winner.moveToEndCinematic->Node().Position(),
                             winner.endCinematic->Node().Position(), 1e-3f));
    EXPECT_TRUE(engine::Near(winner.Node().Position(),
                             s.core().CurrentDropZone[0]->spawnPositionPrincess->Node().Position(), 1e-3f))
        << "her podium stays";
}

} // namespace
