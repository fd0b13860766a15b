// The player's finger steering the player's runner on the real level.

#include "tests/scenario/ScenarioSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The moment of the level at which the finger drags, and whether the runner follows.
struct LevelMoment {
    std::string name;
    // Takes a fresh scenario to the moment; it runs before the runner is looked up and its
    // position noted.
    std::function<void(test::Scenario&)> reach;
    bool runnerFollows;
};

// GoogleTest prints the parameter through this, so a failure shows the moment's name.
std::ostream& operator<<(std::ostream& out, const LevelMoment& m) {
    return out << m.name;
}

const LevelMoment kMoments[] = {
    {"DuringTheWarmup", [](test::Scenario& s) { s.Warmup(steps::kThreeAITeamsLevel, steps::kSixZoneArena); },
     false},
    {"OncePlayHasStarted", [](test::Scenario& s) { steps::StartWithStillAIs(s); }, true},
    {"AfterTheLevelHasEnded",
     [](test::Scenario& s) {
         steps::StartWithStillAIs(s);
         Princess& rival = *s.core().AllPrincess[1];
         // The rival princess is handed a full maxFood of burgers directly, which ends the level
         // without any runner having to deliver.
         rival.TakeAllFood(steps::FoodOutOfReach(s, s.core().def->princess.maxFood));
         s.Frames(2);
     },
     false},
};

class TouchInput : public ::testing::TestWithParam<LevelMoment> {};

TEST_P(TouchInput, ReachesThePlayersRunnerOnlyWhilePlaying) {
    test::Scenario s;
    GetParam().reach(s);
    Character& runner = steps::PlayerRunner(s);
    // Taken after the moment is reached, so only movement since the drag counts.
    const engine::Vec3 before = steps::BodyPosition(runner);

    steps::Drag(s, {1, 0});
    s.Frames(30);

    const float travelled = steps::HorizontalDistance(steps::BodyPosition(runner), before);
    if (GetParam().runnerFollows) {
        EXPECT_GT(travelled, 2.0f);
        EXPECT_EQ(s.core().GetCurrentInputsListener(), s.core().CurrentPlayer.get());
    } else {
        // The runner must not merely be slow: a millimetre is the limit, no velocity may be
        // requested, and nobody may be listening to the input.
        EXPECT_LT(travelled, 1e-3f);
        EXPECT_EQ(runner.bodyCharacterController->requestVelocity, engine::Vec3::Zero());
        EXPECT_EQ(s.core().GetCurrentInputsListener(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(LevelMoments, TouchInput, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<LevelMoment>& moment) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return moment.param.name;
                         });

TEST(PlayerControl, ADragToTheRightRunsTowardsPlusXAtTheMaximumSpeed) {
    test::Scenario s;
    steps::StartWithStillAIs(s);
    Character& runner = steps::PlayerRunner(s);
    const float maxSpeed = s.core().def->player.maxMoveSpeed;

    steps::Drag(s, {1, 0});
    // The runner gets these frames to reach full speed, so the measured stretch holds no
    // acceleration.
    s.Frames(12);
    const engine::Vec3 velocity = steps::BodyVelocity(runner);
    const engine::Vec3 start = steps::BodyPosition(runner);
    // The distance is divided by the time the physics has stepped, not by the 0.25 s asked for.
    // With steps of 0.02 s, for instance, 12 or 13 of them fit, and dividing by 0.25 would be 4%
    // off, twice the tolerance.
    const float startStep = engine::Time::FixedNow();
    s.RunFor(0.25f);
    const engine::Vec3 travelled = steps::BodyPosition(runner) - start;
    const float stepped = engine::Time::FixedNow() - startStep; // the physics steps' own time

    // Each physics step starts at the requested velocity; the floor's friction takes a little of it
    // during the step, so the velocity read between steps is slightly lower.
    EXPECT_EQ(runner.bodyCharacterController->requestVelocity, (engine::Vec3{maxSpeed, 0, 0}));
    EXPECT_NEAR(velocity.x, maxSpeed, 0.02f * maxSpeed);
    EXPECT_NEAR(velocity.z, 0.0f, 0.01f);
    EXPECT_NEAR(travelled.x / stepped, maxSpeed, 0.02f * maxSpeed) << "covered at that speed";
    EXPECT_NEAR(travelled.z, 0.0f, 0.01f);
}

TEST(PlayerControl, LiftingTheFingerStopsTheRunner) {
    test::Scenario s;
    steps::StartWithStillAIs(s);
    Character& runner = steps::PlayerRunner(s);

    steps::Drag(s, {1, 0});
    s.Frames(12);
    s.touches().Up();
    s.Frames(4);
    // The reference is taken four frames after the lift, so the slowing down is allowed; from then
    // on the runner must stay put for ten frames.
    const engine::Vec3 stopped = steps::BodyPosition(runner);
    s.Frames(10);

    EXPECT_EQ(runner.bodyCharacterController->requestVelocity, engine::Vec3::Zero());
    EXPECT_LT(steps::HorizontalDistance(steps::BodyPosition(runner), stopped), 1e-3f);
}

} // namespace
