/*
 * Checks when building a surface reuses a cached bake and when it makes a new one, by counting
 * cache entries and by asking whether a straight path across x = 0 exists. The first two tests go
 * through NavSurface::BuildNavMesh, the last one stores and finds entries directly. The cache is
 * static, and the expected sizes count from an empty cache at the start of each test.
 */
#include "platform/nav/NavBakeCache.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "tests/platform/nav/NavArena.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using test::AddBox;
using test::MakeArena;

namespace {

// Whether a runner gets from one side of x = 0 to the other in a straight line.
bool StraightAcross() {
    NavMeshPath path;
    return NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path) &&
           path.status == NavMeshPathStatus::PathComplete && path.corners.size() == 2;
}

} // namespace

TEST(NavBakeCache, TheSameCollidersBakeOnceAndEverySurfaceGetsTheSamePolygons) {
    test::TestWorld world;
    const test::NavArena first = MakeArena(world, "First");
    // The wall covers z from -6 to 6 on a floor that reaches from -10 to 10, so the straight line
    // is blocked but a way round remains.
    AddBox(world, "Wall", {0, 1, 0}, {1, 2, 12}, &first.root->Node());
    first.surface->BuildNavMesh();
    ASSERT_TRUE(first.surface->HasData());
    EXPECT_EQ(NavBakeCache::Size(), 1u);
    const int polygons = first.surface->Data()->PolygonCount();

    first.surface->BuildNavMesh(); // warmed up again: nothing changed
    // Takes the first arena out of play, so that the path query at the end is answered by the
    // second surface. The second has another name but the same boxes, and the names play no part
    // in the match.
    first.root->SetActive(false);
    const test::NavArena second = MakeArena(world, "Second");
    AddBox(world, "Wall", {0, 1, 0}, {1, 2, 12}, &second.root->Node());
    second.surface->BuildNavMesh();
    EXPECT_EQ(NavBakeCache::Size(), 1u);
    ASSERT_TRUE(second.surface->HasData());
    EXPECT_NE(second.surface->Data(), first.surface->Data()) << "each surface searches its own copy";
    EXPECT_EQ(second.surface->Data()->PolygonCount(), polygons);
    EXPECT_FALSE(StraightAcross());
}

TEST(NavBakeCache, AMovedColliderIsNewInputAndBakesAgain) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    const Ref<BoxCollider> platform = AddBox(world, "Platform", {0, 1, 0}, {1, 2, 12}, &arena.root->Node());
    arena.surface->BuildNavMesh();
    EXPECT_FALSE(StraightAcross());
    // The box now covers x from 7.5 to 8.5, past the target at x = 5, so the straight line is
    // free.
    platform->GetSceneObject().Node().SetPosition({8, 1, 0}); // a moving platform, elsewhere this time
    arena.surface->BuildNavMesh();
    EXPECT_EQ(NavBakeCache::Size(), 2u);
    EXPECT_TRUE(StraightAcross());
    // The size stays at 2, and the blocked path shows that the older of the two entries was used,
    // not the latest.
    platform->GetSceneObject().Node().SetPosition({0, 1, 0}); // back where it was: the first bake again
    arena.surface->BuildNavMesh();
    EXPECT_EQ(NavBakeCache::Size(), 2u);
    EXPECT_FALSE(StraightAcross());
}

TEST(NavBakeCache, KeepsItsNewestEntriesAndMatchesInputExactly) {
    const NavAgentSettings& runner = *NavAgentSettings::Find(0);
    const NavBakeSettings careful = NavBakeSettings::Careful(runner);
    const std::vector<int> indices{0, 1, 2};
    std::vector<std::vector<Vec3>> triangles;
    // The loop includes kCapacity itself, which makes one triangle more than the cache holds.
    // Using i + 1 gives each a different corner and keeps the first from collapsing to a line.
    for (std::size_t i = 0; i <= NavBakeCache::kCapacity; ++i)
        triangles.push_back({{0, 0, 0}, {0, 0, 1}, {static_cast<float>(i + 1), 0, 0}});
    for (const std::vector<Vec3>& t : triangles)
        NavBakeCache::Store({runner, careful, 0, t, indices}, {NavBuildStatus::NothingWalkable, {}});
    EXPECT_EQ(NavBakeCache::Size(), NavBakeCache::kCapacity);
    EXPECT_EQ(NavBakeCache::Find({runner, careful, 0, triangles.front(), indices}), nullptr)
        << "the oldest went";
    // The lookups below change one part of this input at a time, so a miss can be put down to that
    // part alone.
    const NavBakeCache::Result* newest = NavBakeCache::Find({runner, careful, 0, triangles.back(), indices});
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->status, NavBuildStatus::NothingWalkable);
    EXPECT_EQ(NavBakeCache::Find({runner, careful, 2, triangles.back(), indices}), nullptr) << "another area";
    EXPECT_EQ(NavBakeCache::Find({runner, NavBakeSettings::Usual(runner), 0, triangles.back(), indices}),
              nullptr)
        << "other voxels and passes";
    // nextafter gives the neighbouring float, the smallest change there is, so a comparison with
    // any tolerance would wrongly find the entry.
    std::vector<Vec3> nudged = triangles.back();
    nudged[2].x = std::nextafter(nudged[2].x, 100.0f);
    EXPECT_EQ(NavBakeCache::Find({runner, careful, 0, nudged, indices}), nullptr) << "a hair's difference";
}
