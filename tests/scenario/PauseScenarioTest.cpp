// Minimising the window during play freezes the game; coming back counts down, then play goes on.

#include "platform/core/Time.h"
#include "tests/scenario/ScenarioSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(Pause, AMinimisedGameFreezesAndResumesAfterTheCountdown) {
    test::Scenario s;
    s.Warmup(0);
    // Before play starts the game does not pause.
    s.world().scene().SendApplicationPause(true);
    s.Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    s.world().scene().SendApplicationPause(false);

    s.Go();
    s.world().scene().SendApplicationPause(true);
    s.Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    const float frozenAt = engine::Time::Now();
    s.Frames(30);
    EXPECT_EQ(engine::Time::Now(), frozenAt);

    s.world().scene().SendApplicationPause(false);
    s.Frames(60 * 2);
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "still counting down";
    s.Frames(70);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_GT(engine::Time::Now(), frozenAt);
}

} // namespace
