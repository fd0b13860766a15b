/*
 * Drives a MoveToPosition component through whole flights by stepping the test world's clock.
 * StartMove enables the component, the frames that follow place the item on the line between the
 * end points plus the arc, and arrival disables it and calls back. A destination node set after
 * StartMove overrides the fixed end point. The tests also pin down what happens when flights
 * replace or follow one another.
 */
#include "game/food/MoveToPosition.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Vec3;

namespace {

constexpr Vec3 kFrom{0, 1, 0};
constexpr Vec3 kTo{10, 1, -4};

// An item with an arc that is 2 units high over the whole flight, so that any frame that puts it
// on the end point does so because it arrived.
class Flight : public ::testing::Test {
protected:
    Flight() {
        mover = item.AddComponent<MoveToPosition>();
        // Switched off first, so that finding it enabled later proves that StartMove did it.
        mover->SetEnabled(false);
        mover->curveOffsetY = engine::AnimationCurve::Constant(0, 1, 2);
    }

    test::TestWorld world;
    engine::SceneObject& item = world.Create("Burger");
    engine::Ref<MoveToPosition> mover;
    int reached = 0;
};

TEST_F(Flight, MovesAlongTheStraightLineLiftedByTheArcTimesItsHeightFactor) {
    mover->curveOffsetY = engine::AnimationCurve::Linear(0, 0, 1, 1);
    mover->multiplierY = 5;
    mover->StartMove(kFrom, kTo, 1.0f, [this] { ++reached; });
    EXPECT_TRUE(mover->enabled());
    world.Frame(0.25f);
    // A quarter of the way, the line is at (2.5, 1, -1) and the arc adds 0.25 × 5 = 1.25, so the
    // item is at height 2.25.
    const Vec3 line = Vec3::Lerp(kFrom, kTo, 0.25f);
    EXPECT_NEAR(item.Node().Position().x, line.x, 1e-4f);
    EXPECT_NEAR(item.Node().Position().y, line.y + 0.25f * 5, 1e-4f);
    EXPECT_NEAR(item.Node().Position().z, line.z, 1e-4f);
    EXPECT_EQ(reached, 0);
}

TEST_F(Flight, ArrivesExactlyOnTheEndPointWhateverTheArcThenIdlesAndCallsBackOnce) {
    mover->StartMove(kFrom, kTo, 0.5f, [this] { ++reached; });
    world.RunFor(0.5f, 0.1f);
    // The arc still has its full height at the end of the curve, so landing on kTo shows that
    // arrival leaves the arc out.
    EXPECT_TRUE(item.Node().Position().Equals(kTo));
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(reached, 1);
    world.Frames(3);
    EXPECT_EQ(reached, 1);
}

TEST_F(Flight, AFlightWhoseDurationHasPassedArrivesOnItsFirstFrame) {
    // Zero is the edge case: the progress along the flight cannot be found by dividing by the
    // duration, yet the item must still land on the end point.
    for (const float duration : {0.1f, 0.0f}) {
        reached = 0;
        mover->StartMove(kFrom, kTo, duration, [this] { ++reached; });
        world.Frame(0.2f);
        EXPECT_TRUE(item.Node().Position().Equals(kTo)) << "duration " << duration;
        EXPECT_EQ(reached, 1) << "duration " << duration;
    }
}

TEST_F(Flight, AFollowedNodeIsWhereTheFlightEndsEvenWhenItMoves) {
    engine::SceneObject& stackBase = world.Create("StackBase");
    stackBase.Node().SetPosition(kTo);
    mover->StartMove(kFrom, kTo, 0.5f, [this] { ++reached; });
    // Set after StartMove, because starting a flight clears the followed node.
    mover->followDestination = stackBase;
    world.Frame(0.2f);
    stackBase.Node().SetPosition({3, 0, 3});
    world.Frame(0.2f);
    stackBase.Node().SetPosition({-2, 0.5f, 7});
    // The third frame brings the flight to 0.6 s, past its 0.5 s, so it ends at the node's latest
    // position and not at kTo.
    world.Frame(0.2f);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(item.Node().Position().Equals(Vec3(-2, 0.5f, 7)));
}

TEST_F(Flight, StartingAFlightStopsFollowing) {
    engine::SceneObject& stackBase = world.Create("StackBase");
    mover->StartMove(kFrom, kTo, 0.5f);
    mover->followDestination = stackBase;
    mover->StartMove(kFrom, kTo, 0.5f);
    EXPECT_FALSE(mover->followDestination.IsSet());
}

TEST_F(Flight, ANewFlightReplacesTheOneUnderWayAndItsCallbackIsNeverCalled) {
    int first = 0;
    mover->StartMove(kFrom, kTo, 0.5f, [&first] { ++first; });
    world.Frame(0.25f);
    mover->StartMove(kTo, kFrom, 0.5f, [this] { ++reached; });
    // Runs well past the ends of both flights, so a surviving first callback would have had time
    // to fire.
    world.RunFor(1.0f, 0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(item.Node().Position().Equals(kFrom));
}

TEST_F(Flight, AnArrivalCallbackCanStartTheNextFlight) {
    mover->StartMove(kFrom, kTo, 0.2f, [this] {
        ++reached;
        // Arrival must disable the component before it calls back. Done the other way round, it
        // would switch off the flight started here and the second arrival would never come.
        mover->StartMove(kTo, kFrom, 0.2f, [this] { ++reached; });
    });
    world.Frame(0.25f);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(mover->enabled()) << "the second flight runs";
    world.Frame(0.25f);
    EXPECT_EQ(reached, 2);
    EXPECT_TRUE(item.Node().Position().Equals(kFrom));
    EXPECT_FALSE(mover->enabled());
}

} // namespace
