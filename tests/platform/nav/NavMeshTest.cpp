/*
 * Bakes small arenas and checks the answers of the static NavMesh queries: CalculatePath for
 * complete, partial and invalid paths, and SamplePosition for the nearest point on a surface.
 * Boxes are added before BuildNavMesh, because the bake works on the colliders it finds at that
 * time. The queries take no surface, so they look at whatever is baked in the test's world, and
 * two tests fix how several surfaces share the work. Expected positions allow for voxel rounding.
 */
#include "platform/nav/NavMesh.h"

#include "platform/scene/Scene.h"
#include "tests/platform/nav/NavArena.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using test::AddBox;
using test::CrossesWall;
using test::MakeArena;

namespace {

// The surface keeps one runner's radius (0.5) from every edge; voxels are a sixth of a metre.
constexpr float kCell = 0.5f / 3.0f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A wall across the middle of the 20 x 20 floor, 1 thick, 2 high, from z = -6 to z = 6.
constexpr float kWallHalfLength = 6.0f;

// Centred at y = 1 with a height of 2, the wall stands on the floor's top at y = 0. It is parented
// to the arena's root because the surface collects from its children, so call this before the
// bake.
void AddWall(test::TestWorld& world, const test::NavArena& arena) {
    AddBox(world, "Wall", {0, 1, 0}, {1, 2, 2 * kWallHalfLength}, &arena.root->Node());
}

} // namespace

TEST(NavMesh, PathBendsAroundAWallAndReachesTheTarget) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    AddWall(world, arena);
    arena.surface->BuildNavMesh();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Fatal, as front and back below need corners to exist.
    ASSERT_GT(path.corners.size(), 2u);
    ExpectNear(path.corners.front(), {-5, 0, 0}, 0.15f);
    ExpectNear(path.corners.back(), {5, 0, 0}, 0.15f);
    bool roundTheEnd = false;
    // Written as i + 1 < size because the size is unsigned, and size - 1 would wrap round for an
    // empty path.
    for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
        // The surface stays 0.5 away from the wall, so a good path crosses x = 0 beyond |z| = 6.5.
        // Testing against 6.4 leaves 0.1 for rounding and still catches a path that scrapes the
        // corner.
        EXPECT_FALSE(CrossesWall(path.corners[i], path.corners[i + 1], 0.0f, kWallHalfLength + 0.4f))
            << "segment " << i;
        // At least one corner has to lie past the wall's end, which shows that the path went round
        // it.
        roundTheEnd = roundTheEnd || std::abs(path.corners[i].z) > kWallHalfLength;
    }
    EXPECT_TRUE(roundTheEnd);
}

TEST(NavMesh, PathToAnUnreachableIslandIsPartialAndStopsOnTheNearSide) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    // Its own floor 7 m beyond the main floor's edge at x = 10, baked into the same surface.
    AddBox(world, "Island", {20, -0.5f, 0}, {6, 1, 6}, &arena.root->Node());
    arena.surface->BuildNavMesh();

    NavMeshPath path;
    // The call returns true for a partial path as well, so callers have to read the status to
    // learn whether the target is reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {20, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.corners.size(), 2u);
    ExpectNear(path.corners.front(), {-5, 0, 0}, 0.15f);
    // The floor ends at x = 10 and the surface 0.5 before it, so the closest reachable point to
    // the island is x = 9.5.
    ExpectNear(path.corners.back(), {9.5f, 0, 0}, kCell + 0.05f);
}

TEST(NavMesh, StartOffTheSurfaceIsInvalidUntilSampledOntoIt) {
    struct Case {
        const char* where;
        Vec3 start;
        Vec3 onSurface;
    };
    const Case cases[] = {
        {"high above", {3, 5, 2}, {3, 0, 2}},
        {"beside the edge", {13, 0, 2}, {9.5f, 0, 2}},
        {"under the floor", {3, -4, 2}, {3, 0, 2}},
    };
    for (const Case& c : cases) {
        // Names the case in the output of any check that fails in this round. The world is built
        // anew each time, so no surface of an earlier case can answer.
        SCOPED_TRACE(c.where);
        test::TestWorld world;
        const test::NavArena arena = MakeArena(world, "Arena");
        arena.surface->BuildNavMesh();
        const Vec3 target{-5, 0, -5};

        NavMeshPath path;
        path.corners.push_back({1, 2, 3}); // a previous path's corners do not survive
        EXPECT_FALSE(NavMesh::CalculatePath(c.start, target, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());

        NavMeshHit hit;
        // The reach covers all three cases: 5 down from above, 4 up from below and 13 - 9.5 = 3.5
        // from the side.
        ASSERT_TRUE(NavMesh::SamplePosition(c.start, hit, 6.0f));
        EXPECT_TRUE(hit.hit);
        ExpectNear(hit.position, c.onSurface, kCell + 0.05f);
        // The distance is the straight line in three dimensions, height included.
        EXPECT_NEAR(hit.distance, Vec3::Distance(c.start, hit.position), 1e-4f);

        ASSERT_TRUE(NavMesh::CalculatePath(hit.position, target, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        ASSERT_EQ(path.corners.size(), 2u); // nothing in the way
        // The start was sampled from the surface, so it should come back almost unchanged; the
        // target was not, and gets the wider tolerance.
        ExpectNear(path.corners.front(), hit.position, 1e-3f);
        ExpectNear(path.corners.back(), target, 0.15f);
    }
}

TEST(NavMesh, SamplePositionFindsTheNearestPointWithinTheDistanceOnly) {
    struct Case {
        const char* what;
        Vec3 source;
        float maxDistance;
        bool found;
        Vec3 position;
    };
    // From x = 12 the surface's edge at 9.5 is 2.5 away, inside a reach of 3 but outside 2. The
    // diagonal case is off by 1.2 both sideways and up, which makes about 1.7 and is more than
    // 1.5. With a negative distance nothing is found, even for a point on the surface.
    const Case cases[] = {
        {"straight above", {2, 1, 3}, 2, true, {2, 0, 3}},
        {"too high above", {2, 5, 3}, 2, false, {}},
        {"beside the edge", {12, 0, 0}, 3, true, {9.5f, 0, 0}},
        {"too far beside", {12, 0, 0}, 2, false, {}},
        // Inside the search box, but its corner lies beyond the distance.
        {"diagonally beyond", {10.7f, 1.2f, 0}, 1.5f, false, {}},
        {"negative distance", {2, 0, 3}, -1, false, {}},
    };
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    arena.surface->BuildNavMesh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            ExpectNear(hit.position, c.position, kCell + 0.05f);
            EXPECT_LE(hit.distance, c.maxDistance);
        } else {
            // A miss reports infinity, so code that compares distances will not take it for a near
            // hit.
            EXPECT_EQ(hit.distance, std::numeric_limits<float>::infinity());
        }
    }
}

TEST(NavMesh, TwoSurfacesAreQueriedTogetherButNotLinked) {
    test::TestWorld world;
    const test::NavArena west = MakeArena(world, "West");
    const test::NavArena east = MakeArena(world, "East", {30, 0, 0}, {10, 1, 10}); // x from 25 to 35
    west.surface->BuildNavMesh();
    east.surface->BuildNavMesh();

    NavMeshHit hit;
    // Both samples use one query without naming a surface, and each is answered by the arena
    // beneath it.
    ASSERT_TRUE(NavMesh::SamplePosition({30, 1, 2}, hit, 2));
    ExpectNear(hit.position, {30, 0, 2}, 0.15f);
    ASSERT_TRUE(NavMesh::SamplePosition({-3, 1, 2}, hit, 2));
    ExpectNear(hit.position, {-3, 0, 2}, 0.15f);

    NavMeshPath path;
    // Start and end both lie on the eastern floor, which is enough for a complete path although
    // another surface exists.
    ASSERT_TRUE(NavMesh::CalculatePath({27, 0, -2}, {33, 0, 3}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    struct Crossing {
        Vec3 from;
        Vec3 to;
        Vec3 stop; // the start's surface, at its edge facing the target
    };
    // A path stays on the surface it starts from and stops 0.5 short of that floor's edge: 10 -
    // 0.5 = 9.5 going east, 25 + 0.5 = 25.5 going west.
    const Crossing crossings[] = {{{0, 0, 0}, {30, 0, 0}, {9.5f, 0, 0}},
                                  {{30, 0, 0}, {0, 0, 0}, {25.5f, 0, 0}}};
    for (const Crossing& c : crossings) {
        ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
        ExpectNear(path.corners.back(), c.stop, kCell + 0.05f);
    }
}

TEST(NavMesh, NewestOfTwoOverlappingSurfacesAnswers) {
    test::TestWorld world;
    const test::NavArena open = MakeArena(world, "Open");
    const test::NavArena walled = MakeArena(world, "Walled");
    AddWall(world, walled);
    // The two floors lie in the same place, so the number of corners tells which surface answered:
    // two for the open one, more for the walled one. The open surface doesn't see the wall, which
    // is a child of the other root.
    open.surface->BuildNavMesh();
    walled.surface->BuildNavMesh();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_GT(path.corners.size(), 2u) << "the walled surface is the newest";

    // None of its boxes changed, yet baking again still moves this surface to the front, so the
    // order follows the bakes and not the creation of the arenas.
    open.surface->BuildNavMesh();
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.corners.size(), 2u) << "baking again makes the open surface the newest";
}

TEST(NavMesh, RepeatedPathQueriesReuseTheCornersStorage) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    AddWall(world, arena);
    arena.surface->BuildNavMesh();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    // Kept for comparing addresses only. If the second query replaced the vector's storage, the
    // address would normally differ, and a game that asks for paths often would allocate each
    // time.
    const Vec3* storage = path.corners.data();
    const std::size_t count = path.corners.size();
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.corners.data(), storage);
    EXPECT_EQ(path.corners.size(), count);
}

// Without a bake both queries return false and leave a result that can be read, whatever the
// distance asked for.
TEST(NavMesh, NoSurfaceAnswersNothing) {
    test::TestWorld world;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100));
    EXPECT_FALSE(hit.hit);
}
