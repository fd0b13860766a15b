/*
 * Bakes small arenas of box colliders into navigation meshes and checks what the static NavMesh
 * queries answer afterwards. Most tests run the same path: create a TestWorld, call MakeArena,
 * change a collider or a setting of the surface, call BuildNavMesh, then ask WayIsOpen or
 * SurfaceAnswers. Those two helpers name no surface, since the queries see whatever is registered
 * at that moment, so table-driven tests build a new world for every case. The bake is a snapshot,
 * which makes the order of change and BuildNavMesh part of what is tested. The last test needs no
 * world and checks the size limits on the input vertices.
 */
#include "platform/nav/NavSurface.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "tests/platform/nav/NavArena.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using test::AddBox;
using test::MakeArena;

namespace {

// A wall between (-5, 0, 0) and (5, 0, 0) that a path must go round.
Ref<BoxCollider> AddWall(test::TestWorld& world, SceneNode* parent) {
    // Centre (0, 1, 0) and size (1, 2, 12) make the wall span x from -0.5 to 0.5, y from 0 to 2
    // and z from -6 to 6, across the straight line at z = 0. A null parent makes it a root object.
    return AddBox(world, "Wall", {0, 1, 0}, {1, 2, 12}, parent);
}

// Whether the straight line across the wall is open: two corners means nothing is in the way.
bool WayIsOpen() {
    // A blocked way can still give a complete path, because the route bends round the wall. The
    // corner count tells the two apart: start and end alone make 2, and a detour adds at least one
    // more.
    NavMeshPath path;
    return NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path) &&
           path.status == NavMeshPathStatus::PathComplete && path.corners.size() == 2;
}

bool SurfaceAnswers() {
    // The sample point is 1 above the floor, so the radius of 2 reaches it, and at x = 2 it is
    // clear of the wall's footprint.
    NavMeshHit hit;
    return NavMesh::SamplePosition({2, 1, 2}, hit, 2);
}

} // namespace

TEST(NavSurface, IsRegisteredWithItsEditorFieldsInOrder) {
    test::TestWorld world;
    const TypeInfo* type = TypeRegistry::Instance().Find("NavSurface");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isComponent);

    // Field access needs a live object to visit. The collector appends one entry per visited
    // field, so the names below come out in visiting order, and a field added, dropped or moved
    // fails the match.
    const Ref<NavSurface> surface = world.CreateWith<NavSurface>("Surface");
    std::vector<FieldAccess> fields;
    FieldCollector collector(fields);
    type->visitFields(*surface, collector);
    std::vector<std::string> names;
    for (const FieldAccess& f : fields)
        names.emplace_back(f.name);
    EXPECT_THAT(names, testing::ElementsAre("agentTypeID", "collectObjects", "useGeometry", "defaultArea"));
    // The indices follow the order just checked: 1 is collectObjects and 2 is useGeometry. The
    // entry positions matter as well as the counts.
    ASSERT_EQ(fields[1].ops->enumCount, 3u);
    EXPECT_EQ(fields[1].ops->enumEntries[2].name, "Children");
    ASSERT_EQ(fields[2].ops->enumCount, 2u);
    EXPECT_EQ(fields[2].ops->enumEntries[1].name, "PhysicsColliders");

    EXPECT_EQ(surface->agentTypeID, 0);
    EXPECT_EQ(surface->collectObjects, CollectObjects::All);
    EXPECT_EQ(surface->useGeometry, NavMeshCollectGeometry::RenderMeshes);
    EXPECT_EQ(surface->defaultArea, 0);
}

TEST(NavSurface, BakeSkipsWhatIsInactiveOrDisabled) {
    struct Case {
        const char* how;
        std::function<void(test::TestWorld&, SceneNode& arena)> addWall;
        bool blocks;
    };
    const Case cases[] = {
        {"an active wall blocks", [](auto& w, SceneNode& a) { AddWall(w, &a); }, true},
        {"a trigger wall blocks", [](auto& w, SceneNode& a) { AddWall(w, &a)->isTrigger = true; }, true},
        {"an inactive wall does not",
         [](auto& w, SceneNode& a) { AddWall(w, &a)->GetSceneObject().SetActive(false); }, false},
        {"a wall under an inactive group does not",
         [](auto& w, SceneNode& a) {
             // The wall keeps its own active flag here and just its parent is switched off, so the
             // bake has to respect activity inherited through the hierarchy.
             SceneObject& group = w.Create("Group", &a);
             AddWall(w, &group.Node());
             group.SetActive(false);
         },
         false},
        {"a disabled collider does not", [](auto& w, SceneNode& a) { AddWall(w, &a)->SetEnabled(false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::TestWorld world;
        const test::NavArena arena = MakeArena(world, "Arena");
        // The wall gets its final state before the bake, since BuildNavMesh reads the colliders as
        // they are when it is called.
        c.addWall(world, arena.root->Node());
        arena.surface->BuildNavMesh();
        EXPECT_EQ(WayIsOpen(), !c.blocks);
    }
}

TEST(NavSurface, OverhangBlocksTheWayUnderItOnlyWhenLowerThanARunner) {
    struct Case {
        float clearance; // from the floor to the slab's underside; a runner is 2 high
        bool blocks;
    };
    for (const Case c : {Case{1.5f, true}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.clearance);
        test::TestWorld world;
        const test::NavArena arena = MakeArena(world, "Arena");
        // Half the slab's thickness, 0.75, is added so that its underside lies exactly at the
        // clearance: 1.5 puts the centre at 2.25 and the slab between 1.5 and 3, while 2.5 puts it
        // between 2.5 and 4.
        AddBox(world, "Slab", {0, c.clearance + 0.75f, 0}, {4, 1.5f, 12}, &arena.root->Node());
        arena.surface->BuildNavMesh();
        EXPECT_EQ(WayIsOpen(), !c.blocks);
        // The small radius keeps the answer local. From y = 0.2 it reaches 0.7 at most, well under
        // the slab's top, and the open floor beside the slab starts 2 away in x, so a hit can come
        // just from the floor underneath.
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition({0, 0.2f, 0}, hit, 0.5f), !c.blocks) << "the floor under the slab";
    }
}

TEST(NavSurface, WallHiddenDuringTheBakeStaysOutWhenShownAgain) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    SceneObject& wall = AddWall(world, &arena.root->Node())->GetSceneObject();
    // The order hide, bake, show is the point of the test. The check of activeInHierarchy proves
    // that the wall is really back, so the open way comes from the stored bake and not from a wall
    // that stayed hidden.
    wall.SetActive(false);
    arena.surface->BuildNavMesh();
    wall.SetActive(true);
    EXPECT_TRUE(wall.activeInHierarchy());
    EXPECT_TRUE(WayIsOpen());
}

TEST(NavSurface, CollectsTheWholeSceneOrItsOwnObjects) {
    struct Case {
        CollectObjects collect;
        bool outsideWallBlocks;
    };
    // The wall has no parent, so it counts when the whole scene is collected and is left out when
    // the surface takes its own children.
    for (const Case c : {Case{CollectObjects::All, true}, Case{CollectObjects::Children, false}}) {
        SCOPED_TRACE(static_cast<int>(c.collect));
        test::TestWorld world;
        const test::NavArena arena = MakeArena(world, "Arena");
        AddWall(world, nullptr); // a root of its own, outside the arena
        arena.surface->collectObjects = c.collect;
        arena.surface->BuildNavMesh();
        EXPECT_EQ(WayIsOpen(), !c.outsideWallBlocks);
    }
}

TEST(NavSurface, BakeProblemsAreLoggedOnce) {
    struct Case {
        const char* what;
        std::function<void(NavSurface&)> configure;
        LogLevel level;
        std::string text;
        // Whether a usable mesh is expected in spite of the message.
        bool baked;
    };
    // The first two settings fall back to something that works and still bake. The other three
    // leave no data. The floor is destroyed with DestroyImmediate because the bake follows in the
    // same frame, before a queued destruction would take effect.
    const Case cases[] = {
        {"render meshes", [](NavSurface& s) { s.useGeometry = NavMeshCollectGeometry::RenderMeshes; },
         LogLevel::Warning, "NavSurface: render meshes cannot be baked yet; physics colliders are used",
         true},
        {"a volume", [](NavSurface& s) { s.collectObjects = CollectObjects::Volume; }, LogLevel::Warning,
         "NavSurface: volumes cannot be collected yet; the surface's own objects are used", true},
        {"an unknown agent", [](NavSurface& s) { s.agentTypeID = 7; }, LogLevel::Error,
         "NavSurface: unknown agent type 7", false},
        {"an unknown area", [](NavSurface& s) { s.defaultArea = 32; }, LogLevel::Error,
         "NavSurface: unknown area 32", false},
        {"no colliders",
         [](NavSurface& s) { Scene::DestroyImmediate(*s.GetSceneObject().FindChild("ArenaFloor")); },
         LogLevel::Warning, "NavSurface: nothing to walk on", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld world;
        const test::NavArena arena = MakeArena(world, "Arena");
        c.configure(*arena.surface);
        arena.surface->BuildNavMesh();
        arena.surface->BuildNavMesh();
        // After two bakes a warning about a fallback appears once, while a failed bake reports
        // each time. "No colliders" is a warning too, but nothing is baked, so it counts 2 like
        // the errors.
        const std::size_t expected = c.level == LogLevel::Warning && c.baked ? 1 : 2;
        EXPECT_EQ(world.log().Count(c.level, c.text), expected);
        // The total equals the count of the expected text, so no other message may be logged.
        EXPECT_EQ(world.log().Lines().size(), expected);
        EXPECT_EQ(arena.surface->HasData(), c.baked);
        EXPECT_EQ(SurfaceAnswers(), c.baked);
    }
}

TEST(NavSurface, NotWalkableAreaAnswersNoQuery) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    arena.surface->defaultArea = 1;
    arena.surface->BuildNavMesh();
    // Having data and answering queries are separate: the bake succeeds, yet area 1 keeps its
    // polygons out of the results.
    EXPECT_TRUE(arena.surface->HasData());
    EXPECT_FALSE(SurfaceAnswers());
}

TEST(NavSurface, LeavesTheQueriesWhenGoneAndComesBackWhenEnabledAgain) {
    struct Case {
        const char* how;
        std::function<void(const test::NavArena&)> leave;
        std::function<void(const test::NavArena&)> comeBack; // empty: gone for good
    };
    const Case cases[] = {
        {"object destroyed", [](const test::NavArena& a) { Scene::Destroy(*a.root); }, {}},
        {"component destroyed", [](const test::NavArena& a) { Scene::Destroy(*a.surface); }, {}},
        {"data removed", [](const test::NavArena& a) { a.surface->RemoveData(); }, {}},
        {"component disabled", [](const test::NavArena& a) { a.surface->SetEnabled(false); },
         [](const test::NavArena& a) { a.surface->SetEnabled(true); }},
        {"object deactivated", [](const test::NavArena& a) { a.root->SetActive(false); },
         [](const test::NavArena& a) { a.root->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        test::TestWorld world;
        const test::NavArena arena = MakeArena(world, "Arena");
        arena.surface->BuildNavMesh();
        ASSERT_TRUE(SurfaceAnswers());
        c.leave(arena);
        world.Frame(); // destruction waits for the end of the frame
        EXPECT_FALSE(SurfaceAnswers());
        // An empty std::function tests false, which skips the return for the first three cases.
        // The others must answer straight after being switched on, without a new bake or another
        // frame, so leaving has to keep the baked data.
        if (c.comeBack) {
            c.comeBack(arena);
            EXPECT_TRUE(SurfaceAnswers());
        }
    }
}

TEST(NavSurface, DestroyedSurfaceStillAnswersUntilTheEndOfTheFrame) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    arena.surface->BuildNavMesh();
    // Destroy queues the object, so the surface stays registered until Frame finishes. The Ref
    // held by the arena does not keep it alive after that.
    Scene::Destroy(*arena.root);
    EXPECT_TRUE(SurfaceAnswers());
    world.Frame();
    EXPECT_FALSE(arena.surface.alive());
    EXPECT_FALSE(SurfaceAnswers());
}

TEST(NavSurface, BakeOfAnInactiveSurfaceWaitsForItsActivation) {
    test::TestWorld world;
    const test::NavArena arena = MakeArena(world, "Arena");
    arena.surface->SetEnabled(false);
    // A bake on a disabled component stores its data but does not register it. Enabling registers
    // the stored mesh without a second bake.
    arena.surface->BuildNavMesh();
    EXPECT_TRUE(arena.surface->HasData());
    EXPECT_FALSE(SurfaceAnswers());
    arena.surface->SetEnabled(true);
    EXPECT_TRUE(SurfaceAnswers());
}

// A wall moved a kilometre away, or a grid too fine for its size, is refused before Recast allocates.
TEST(NavMeshBuilderBounds, RefusesSurfacesBeyondOneKilometreOrTheCellLimit) {
    // The second vertex carries the extreme value in each refused case. Height counts as well as
    // width, as the 2000 in y shows. The cell limit depends on voxel size: 999 / 0.25 is about
    // 3,996 cells and passes, while 500 at 0.1 does not. Infinity must be refused too.
    const struct {
        std::vector<engine::Vec3> vertices;
        float voxel;
        bool bakes;
    } cases[] = {
        {{{0, 0, 0}, {40, 0, 0}, {0, 0, 40}}, 0.25f, true},
        {{{0, 0, 0}, {999, 0, 0}, {0, 0, 999}}, 0.25f, true},
        {{{0, 0, 0}, {1000001, 0, 0}, {0, 0, 40}}, 0.25f, false},
        {{{0, 0, 0}, {40, 2000, 0}, {0, 0, 40}}, 0.25f, false},
        {{{0, 0, 0}, {500, 0, 0}, {0, 0, 40}}, 0.1f, false}, // 5,002 cells across
        {{{0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0}, {0, 0, 40}}, 0.25f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::NavMeshBuilder::WithinBakeBounds(c.vertices, c.voxel), c.bakes) << c.vertices[1].x;
}
