/*
 * Checks the order and timing of a state machine's transitions. SetState runs the old state's
 * leave action, then the new state's enter action, and restarts the duration; Update runs the
 * current state's update action and then checks the automatic transition of whatever state is
 * current by then. The fixture's journal records those actions in sequence. The machine works on
 * pointers to the fixture's own states.
 */
#include "toolkit/FSM/FiniteStateMachine.h"
#include "tests/support/TestWorld.h"
#include "toolkit/FSM/StateBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using Toolkit::FSM::FiniteStateMachine;
using Toolkit::FSM::StateBase;

namespace {

// The base takes the state type itself as its parameter, so links such as NextState can be
// TestState pointers.
struct TestState : StateBase<TestState> {};

// Four states A to D that journal their enter, update and leave actions. Time moves only through
// the world's frames.
class StateMachine : public ::testing::Test {
protected:
    StateMachine() {
        Journaling(a, "A");
        Journaling(b, "B");
        Journaling(c, "C");
        Journaling(d, "D");
    }

    void Journaling(TestState& s, const std::string& name) {
        // Added with +=, so an action that a test appends later runs after the journal entry.
        s.startAction += [this, name] { journal.push_back(name + ".enter"); };
        s.updateAction += [this, name] { journal.push_back(name + ".update"); };
        s.leaveAction += [this, name] { journal.push_back(name + ".leave"); };
    }

    test::TestWorld world;
    TestState a, b, c, d;
    FiniteStateMachine<TestState> fsm;
    std::vector<std::string> journal;
};

TEST_F(StateMachine, DoesNothingBeforeItsFirstState) {
    world.Frame(0.5f);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachine, SettingNoStateKeepsTheCurrentStateAndItsStartTime) {
    fsm.SetState(nullptr);
    EXPECT_EQ(fsm.CurrentState(), nullptr);

    fsm.SetState(&a);
    world.Frame(0.25f);
    // Had null restarted the clock, the duration below would be 0 and not 0.25.
    fsm.SetState(nullptr);
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.25f);
    EXPECT_THAT(journal, ElementsAre("A.enter"));
}

TEST_F(StateMachine, ChangingStateLeavesTheOldOneBeforeEnteringTheNewOne) {
    fsm.SetState(&a);
    world.Frame(0.25f);
    fsm.SetState(&b);
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.0f);
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.leave", "B.enter"));
}

TEST_F(StateMachine, EnteringTheCurrentStateAgainLeavesItEntersItAndRestartsItsDuration) {
    fsm.SetState(&a);
    world.Frame(0.25f);
    fsm.SetState(&a);
    EXPECT_EQ(fsm.CurrentState(), &a);
    EXPECT_FLOAT_EQ(fsm.GetCurrentStateDuration(), 0.0f);
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.leave", "A.enter"));
}

TEST_F(StateMachine, AStateSetFromAnEnterActionLeavesTheStateBeingEnteredAndWins) {
    // Runs inside SetState(&a), which must already have made A current: the inner call leaves A
    // and enters B, and the outer one must not put A back when it resumes.
    a.startAction += [this] { fsm.SetState(&b); };
    fsm.SetState(&a);
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.leave", "B.enter"));
}

TEST_F(StateMachine, UpdateRunsOnlyTheCurrentStatesUpdateAction) {
    fsm.SetState(&a);
    fsm.Update();
    fsm.Update();
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.update", "A.update"));
}

TEST_F(StateMachine, AnAutomaticTransitionOfZeroDurationFiresOnTheFirstUpdate) {
    a.SetAutoTransition(&b, 0);
    fsm.SetState(&a);
    EXPECT_EQ(fsm.CurrentState(), &a) << "entering does not check the transition";
    // The update action comes before the check, so A still updates once although its limit of 0 s
    // is already reached.
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.update", "A.leave", "B.enter"));
}

TEST_F(StateMachine, AnAutomaticTransitionFiresOnceTheStateHasLastedItsMaximumDuration) {
    a.SetAutoTransition(&b, 1.0f);
    EXPECT_FLOAT_EQ(a.MaxDuration(), 1.0f);
    EXPECT_EQ(a.NextState(), &b);
    fsm.SetState(&a);
    // 0.25, 0.5 and 0.75 s stay below the 1 s limit; the fourth frame reaches it exactly, and that
    // is enough. Quarters add up without rounding in binary floats.
    for (int frame = 1; frame <= 3; ++frame) {
        world.Frame(0.25f);
        fsm.Update();
        EXPECT_EQ(fsm.CurrentState(), &a) << "after " << frame * 0.25f << " s";
    }
    world.Frame(0.25f);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b);
}

TEST_F(StateMachine, AfterAnUpdateActionChangesStateTheTransitionOfTheNewStateIsChecked) {
    a.SetAutoTransition(&d, 0); // due, but A is no longer current once its update has run
    a.updateAction += [this] { fsm.SetState(&b); };
    b.SetAutoTransition(&c, 0.5f);
    fsm.SetState(&a);
    world.Frame(0.25f);
    // The check runs against B, entered a moment ago: 0 s is below 0.5 s, so the update ends
    // there. Following A's link would have led to D.
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &b) << "B has lasted 0 s of its 0.5 s";
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.update", "A.leave", "B.enter"));
}

TEST_F(StateMachine, AnUpdateActionCanChainIntoAnImmediateTransitionInTheSameUpdate) {
    a.updateAction += [this] { fsm.SetState(&b); };
    b.SetAutoTransition(&c, 0);
    fsm.SetState(&a);
    // A's update sets B; the check then finds B at 0 s of its 0 s and moves on to C without B's
    // update having run.
    fsm.Update();
    EXPECT_EQ(fsm.CurrentState(), &c);
    EXPECT_THAT(journal, ElementsAre("A.enter", "A.update", "A.leave", "B.enter", "B.leave", "C.enter"));
}

} // namespace
