/*
 * Checks NavPath, a list of corners with a status and the time of its last change. SetPath
 * replaces the corners and stamps the time, GoNext drops the corner at the front, and Reset
 * withdraws the path without touching the rest. Status alone tells whether the path may be
 * followed, since old corners stay in the list after it has become NotReady. The tests that look
 * at age step a TestWorld to move the clock.
 */
#include "game/characters/NavPath.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Status = NavPath::Status;

namespace {

constexpr Vec3 kA{1, 0, 1};
constexpr Vec3 kB{2, 0, 5};
constexpr Vec3 kC{-3, 0, 4};

TEST(NavPath, StartsNotReadyWithoutCornersOrAge) {
    const NavPath navPath;
    EXPECT_EQ(navPath.status, Status::NotReady);
    EXPECT_TRUE(navPath.path.empty());
    EXPECT_EQ(navPath.LastChangeTime, 0.0f);
    EXPECT_EQ(navPath.CurrentTarget(), Vec3::Zero());
}

TEST(NavPath, KeepsTheCornersOfANewPathAndTellsWhetherTheyCanBeFollowed) {
    const struct {
        const char* name;
        std::vector<Vec3> corners;
        bool partial;
        Status status;
        std::vector<Vec3> kept;
    } cases[] = {
        {"a complete path", {kA, kB}, false, Status::Ready, {kA, kB}},
        {"a partial path", {kA, kB}, true, Status::Partial, {kA, kB}},
        {"a single corner", {kB}, false, Status::Ready, {kB}},
        {"no corner", {}, false, Status::NotReady, {kC}},
        {"no corner, partial", {}, true, Status::NotReady, {kC}},
    };
    for (const auto& c : cases) {
        test::TestWorld world;
        world.Frame(0.02f);
        NavPath navPath;
        navPath.SetPath({kC}, false);
        // Moves the clock on between the two SetPath calls, so the time checked below can come
        // just from the second one.
        world.Frame(0.02f);

        navPath.SetPath(c.corners, c.partial);

        EXPECT_EQ(navPath.status, c.status) << c.name;
        EXPECT_THAT(navPath.path, ElementsAreArray(c.kept)) << c.name;
        EXPECT_EQ(navPath.LastChangeTime, engine::Time::Now()) << c.name;
    }
}

TEST(NavPath, AgesFromTheLastChangeOfItsPath) {
    test::TestWorld world;
    world.Frames(3, 0.02f);
    NavPath navPath;
    navPath.SetPath({kA}, false);
    EXPECT_FLOAT_EQ(navPath.Duration(), 0.0f);

    // Five frames of 0.02 s make the age 0.1 s.
    world.Frames(5, 0.02f);
    EXPECT_NEAR(navPath.Duration(), 0.1f, 1e-4f);

    // Setting an empty path counts as a change too and starts the age again from zero.
    navPath.SetPath({}, false);
    EXPECT_FLOAT_EQ(navPath.Duration(), 0.0f);
}

TEST(NavPath, GoingOnDropsTheReachedCornerUntilTheLastOneEndsThePath) {
    test::TestWorld world;
    NavPath navPath;
    navPath.SetPath({kA, kB, kC}, false);

    navPath.GoNext();
    EXPECT_THAT(navPath.path, ElementsAre(kB, kC));
    EXPECT_EQ(navPath.CurrentTarget(), kB);
    EXPECT_EQ(navPath.status, Status::Ready);

    navPath.GoNext();
    EXPECT_THAT(navPath.path, ElementsAre(kC));
    EXPECT_EQ(navPath.status, Status::Ready);

    // The last corner is not removed, so CurrentTarget still gives kC after the path has ended.
    navPath.GoNext();
    EXPECT_EQ(navPath.status, Status::NotReady);
    EXPECT_THAT(navPath.path, ElementsAre(kC));
    EXPECT_EQ(navPath.CurrentTarget(), kC);
}

TEST(NavPath, GoingOnWithoutCornersOnlyEndsThePath) {
    NavPath navPath;
    // Ready without corners is forced by hand here, to show that GoNext copes with an empty list.
    navPath.status = Status::Ready;
    navPath.GoNext();
    EXPECT_EQ(navPath.status, Status::NotReady);
    EXPECT_TRUE(navPath.path.empty());
}

TEST(NavPath, ResetMakesThePathUnusableButKeepsItsCornersAndAge) {
    test::TestWorld world;
    world.Frames(2, 0.02f);
    NavPath navPath;
    navPath.SetPath({kA, kB}, false);
    const float changed = navPath.LastChangeTime;
    // Lets time pass before the reset, so a new stamp would differ from the remembered one.
    world.Frame(0.02f);

    navPath.Reset();

    EXPECT_EQ(navPath.status, Status::NotReady);
    EXPECT_THAT(navPath.path, ElementsAre(kA, kB));
    EXPECT_EQ(navPath.LastChangeTime, changed);
}

} // namespace
