/*
 * Checks what Section does when play is set up on it and when its file is loaded. Most tests build
 * a section from boxes with Arena, call Setup, and then look at the gathered drop zones, places
 * and spawners or query the navigation surface. Setup hides drop zones and spawners' visuals for
 * the bake and shows them again, so both the surface and the state left behind are checked. The
 * later tests write JSON sections to a temporary folder and expect loading to refuse extents that
 * the bake could not cover, with the same objects left out.
 */
#include "game/level/Section.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/CoreDef.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "game/level/SpawnPosition.h"
#include "platform/core/Random.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

namespace {

// A section root over a 20 × 20 floor whose top is at y = 0.
class Arena {
    // Held by reference, so the world has to be declared before the arena and outlive it.
    test::TestWorld& world_;
    CoreDef def_;

public:
    explicit Arena(test::TestWorld& world) : world_(world), root(world.Create("Arena")) {
        section = root.AddComponent<Section>();
        // Centred half a unit down with a height of 1, which puts the walking surface at y = 0.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    }

    // Without a parent the box goes under the section root and so takes part in its bake. The
    // position is in world space, whatever the parent.
    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                     SceneObject* parent = nullptr) {
        SceneObject& object = world_.Create(name, &(parent ? *parent : root).Node());
        object.Node().SetPosition(position);
        const Ref<engine::BoxCollider> box = object.AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return object;
    }
    // A trigger volume with its runner and princess places.
    Ref<DropZone> AddDropZone(const std::string& name, Vec3 position, Vec3 size = {3, 0.5f, 3}) {
        // The volume is a trigger on the same object as the DropZone, so hiding that object for
        // the bake takes the collider with it.
        SceneObject& zone = Box(name, position, size, true);
        const Ref<DropZone> dropZone = zone.AddComponent<DropZone>();
        dropZone->spawnPositionChara = world_.CreateWith<SpawnPosition>(name + "Runner", &zone.Node());
        dropZone->spawnPositionPrincess = world_.CreateWith<SpawnPosition>(name + "Princess", &zone.Node());
        return dropZone;
    }
    // The visual is a child of the spawner, 3 x 1 x 3, standing on the given position with its top
    // 1 higher. Without it visualForNavMesh stays unset, a case that Setup has to cope with.
    Ref<SpawnItem> AddSpawner(const std::string& name, Vec3 position, bool withVisual = true) {
        const Ref<SpawnItem> spawner = world_.CreateWith<SpawnItem>(name, &root.Node());
        spawner->Node().SetPosition(position);
        if (withVisual)
            spawner->visualForNavMesh = Box(name + "Visual", position + Vec3{0, 0.5f, 0}, {3, 1, 3}, false,
                                            &spawner->GetSceneObject());
        return spawner;
    }
    Ref<DropZoneAllTeam> AddSharedDropZone(const std::string& name, Vec3 position, Vec3 size) {
        return Box(name, position, size, true).AddComponent<DropZoneAllTeam>();
    }

    void Setup() { section->Setup(def_); }

    SceneObject& root;
    Ref<Section> section;
};

// Gives the runner places in the order of the zones, to compare with the list the section keeps
// alongside.
std::vector<Ref<SpawnPosition>> RunnerPlaces(const std::vector<Ref<DropZone>>& zones) {
    std::vector<Ref<SpawnPosition>> places;
    for (const Ref<DropZone>& zone : zones)
        places.push_back(zone->spawnPositionChara);
    return places;
}
std::vector<Ref<SpawnPosition>> PrincessPlaces(const std::vector<Ref<DropZone>>& zones) {
    std::vector<Ref<SpawnPosition>> places;
    for (const Ref<DropZone>& zone : zones)
        places.push_back(zone->spawnPositionPrincess);
    return places;
}

// The next value of the engine's random source, to tell whether something drew from it.
int NextRandom() {
    // Calling this moves the source on by itself, so a comparison needs the same InitState before
    // both calls.
    return engine::Random::Range(0, 1 << 30);
}

class SectionSetup : public ::testing::Test {
protected:
    // Declared before arena, which is built from it and destroyed first.
    test::TestWorld world;
    Arena arena{world};
};

TEST_F(SectionSetup, ASingleDropZoneIsKeptAsItIsWithoutDrawing) {
    const Ref<DropZone> zone = arena.AddDropZone("Zone", {5, 0.25f, 5});
    // The first InitState is for reading the value that seed 4 starts with, the second puts the
    // source back there. If Setup draws nothing, the next value is that same one; a shuffle of a
    // single zone must not cost a number.
    engine::Random::InitState(4);
    const int untouched = NextRandom();
    engine::Random::InitState(4);

    arena.Setup();

    EXPECT_EQ(NextRandom(), untouched);
    EXPECT_THAT(arena.section->dropZone, ElementsAre(zone));
    EXPECT_THAT(arena.section->spawnPosCharacter, ElementsAre(zone->spawnPositionChara));
    EXPECT_THAT(arena.section->spawnPosPrincess, ElementsAre(zone->spawnPositionPrincess));
}

TEST_F(SectionSetup, SixDropZonesComeInANewOrderEachTimeWithTheirPlacesInThatOrder) {
    std::vector<Ref<DropZone>> authored;
    // The centres run from -7.5 to 7.5 in steps of 3, the width of a zone, so the six stand side
    // by side within the floor.
    for (int i = 0; i < 6; ++i)
        authored.push_back(arena.AddDropZone("Zone" + std::to_string(i), {-7.5f + 3 * i, 0.25f, 7}));
    engine::Random::InitState(9);

    arena.Setup();
    std::set<std::vector<std::string>> orders;
    for (int draw = 0; draw < 8; ++draw) {
        // Draw 0 looks at the order Setup left, later draws ask GetDropZone for a new one. The
        // zones are copied, so the comparison shows that both lists of places were rewritten to
        // match the latest order.
        const std::vector<Ref<DropZone>> zones =
            draw == 0 ? arena.section->dropZone : arena.section->GetDropZone();
        EXPECT_THAT(zones, UnorderedElementsAreArray(authored)) << "draw " << draw;
        EXPECT_THAT(arena.section->spawnPosCharacter, ElementsAreArray(RunnerPlaces(zones)))
            << "draw " << draw;
        EXPECT_THAT(arena.section->spawnPosPrincess, ElementsAreArray(PrincessPlaces(zones)))
            << "draw " << draw;
        std::vector<std::string> names;
        for (const Ref<DropZone>& zone : zones)
            names.push_back(zone->GetSceneObject().GetName());
        orders.insert(names);
    }
    EXPECT_GT(orders.size(), 1u);
}

// Three zones have 3 * 2 * 1 = 6 orders, and 200 draws give each plenty of chances to appear. The
// fixed seed makes the outcome repeatable. GetDropZone is used here without a Setup before it.
TEST_F(SectionSetup, EveryOrderOfTheDropZonesCanComeUp) {
    for (int i = 0; i < 3; ++i)
        arena.AddDropZone("Zone" + std::to_string(i), {-4.0f + 4 * i, 0.25f, 7});
    engine::Random::InitState(2);
    std::set<std::vector<std::string>> orders;
    for (int draw = 0; draw < 200; ++draw) {
        std::vector<std::string> names;
        for (const Ref<DropZone>& zone : arena.section->GetDropZone())
            names.push_back(zone->GetSceneObject().GetName());
        orders.insert(names);
    }
    EXPECT_EQ(orders.size(), 6u);
}

// Setup switches zones back on after the bake; one that was off beforehand must not be switched on
// along with them.
TEST_F(SectionSetup, AnInactiveDropZoneIsLeftOutAndStaysInactive) {
    const Ref<DropZone> used = arena.AddDropZone("Used", {-5, 0.25f, 5});
    const Ref<DropZone> unused = arena.AddDropZone("Unused", {5, 0.25f, 5});
    unused->GetSceneObject().SetActive(false);

    arena.Setup();

    EXPECT_THAT(arena.section->dropZone, ElementsAre(used));
    EXPECT_THAT(arena.section->spawnPosCharacter, ElementsAre(used->spawnPositionChara));
    EXPECT_FALSE(unused->GetSceneObject().activeSelf());
}

// Off stands between the other two, so leaving it out must not disturb their order. Bare has no
// visual and is gathered all the same.
TEST_F(SectionSetup, GathersTheSpawnersOfActiveObjectsInHierarchyOrder) {
    const Ref<SpawnItem> first = arena.AddSpawner("First", {-5, 0, -5});
    const Ref<SpawnItem> off = arena.AddSpawner("Off", {0, 0, -5});
    const Ref<SpawnItem> bare = arena.AddSpawner("Bare", {5, 0, -5}, false);
    off->GetSceneObject().SetActive(false);

    arena.Setup();

    EXPECT_THAT(arena.section->spawnItems, ElementsAre(first, bare));
}

TEST_F(SectionSetup, EverythingHiddenForTheBakeIsActiveAgainAfterwards) {
    const Ref<DropZone> zone = arena.AddDropZone("Zone", {-5, 0.25f, 5});
    const Ref<DropZone> other = arena.AddDropZone("Other", {5, 0.25f, 5});
    const Ref<SpawnItem> spawner = arena.AddSpawner("Spawner", {0, 0, -5});
    arena.AddSpawner("Bare", {5, 0, -5}, false);
    const Ref<DropZoneAllTeam> shared = arena.AddSharedDropZone("Shared", {0, 0.25f, 0}, {3, 0.5f, 3});

    arena.Setup();

    // GoogleTest evaluates the streamed message just when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(world.log().Lines().empty()) << world.log().Lines().front().text;
    for (const SceneObject* object : {&zone->GetSceneObject(), &other->GetSceneObject(),
                                      &*spawner->visualForNavMesh, &shared->GetSceneObject()})
        EXPECT_TRUE(object->activeInHierarchy()) << object->GetName();
    // An ASSERT, because the lines below dereference navMesh.
    ASSERT_TRUE(arena.section->navMesh.alive());
    // The surface is a component of the section's own root object.
    EXPECT_EQ(&arena.section->navMesh->GetSceneObject(), &arena.root);
    EXPECT_TRUE(arena.section->navMesh->HasData());
}

// A wall across the whole floor cuts it in two unless the bake leaves it out.
TEST(SectionBake, LeavesOutDropZonesSharedDropZonesAndInactiveObjectsButNotOtherColliders) {
    // The wall spans the floor's full width in x at z = 0 and stands 2 high, so there is no way
    // round it from z = -8 to z = 8.
    constexpr Vec3 kWallAt{0, 1, 0};
    constexpr Vec3 kWallSize{20, 2, 1};
    // PathComplete means the wall was left out of the bake, PathPartial that it cut the floor. The
    // last case shows that being a trigger is not enough to be left out: it takes a drop zone
    // component.
    const struct {
        const char* wall;
        std::function<void(test::TestWorld&, Arena&)> build;
        engine::NavMeshPathStatus status;
    } cases[] = {
        {"a drop zone", [&](test::TestWorld&, Arena& a) { a.AddDropZone("Zone", kWallAt, kWallSize); },
         engine::NavMeshPathStatus::PathComplete},
        {"a shared drop zone",
         [&](test::TestWorld&, Arena& a) { a.AddSharedDropZone("Shared", kWallAt, kWallSize); },
         engine::NavMeshPathStatus::PathComplete},
        {"an inactive obstacle",
         [&](test::TestWorld&, Arena& a) { a.Box("Wall", kWallAt, kWallSize).SetActive(false); },
         engine::NavMeshPathStatus::PathComplete},
        {"an obstacle outside the section",
         [&](test::TestWorld& w, Arena&) {
             // Created without a parent, so it stands in the same place but not under the section
             // root.
             SceneObject& wall = w.Create("Wall");
             wall.Node().SetPosition(kWallAt);
             wall.AddComponent<engine::BoxCollider>()->size = kWallSize;
         },
         engine::NavMeshPathStatus::PathComplete},
        {"an obstacle", [&](test::TestWorld&, Arena& a) { a.Box("Wall", kWallAt, kWallSize); },
         engine::NavMeshPathStatus::PathPartial},
        {"a trigger of no drop zone",
         [&](test::TestWorld&, Arena& a) { a.Box("Wall", kWallAt, kWallSize, true); },
         engine::NavMeshPathStatus::PathPartial},
    };
    for (const auto& c : cases) {
        // A new world per case keeps one case's wall and surface out of the next.
        test::TestWorld world;
        Arena arena(world);
        c.build(world, arena);
        arena.Setup();
        engine::NavMeshPath path;
        // The call succeeds in both outcomes, since a partial path is still a path; the status is
        // what tells them apart.
        EXPECT_TRUE(engine::NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, path)) << c.wall;
        EXPECT_EQ(path.status, c.status) << c.wall;
    }
}

TEST(SectionBake, LeavesOutTheSpawnersVisuals) {
    test::TestWorld world;
    Arena arena(world);
    arena.AddSpawner("Spawner", {5, 0, 5});
    arena.Box("Crate", {-5, 0.5f, 5}, {3, 1, 3}); // the same box, not a spawner's visual

    arena.Setup();

    engine::NavMeshHit hit;
    // Both boxes have their top at y = 1 and the search reaches 0.3. A hit there needs a surface
    // on the box itself, as the floor is a full unit below. The last check finds the floor
    // walkable where the visual stands.
    EXPECT_TRUE(engine::NavMesh::SamplePosition({-5, 1, 5}, hit, 0.3f)) << "on the crate";
    EXPECT_FALSE(engine::NavMesh::SamplePosition({5, 1, 5}, hit, 0.3f)) << "on the spawner's visual";
    EXPECT_TRUE(engine::NavMesh::SamplePosition({5, 0, 5}, hit, 0.3f)) << "under the spawner's visual";
}

// Whatever stops the bake, the section says so in one warning and is left without a surface.
TEST(SectionBake, AFailedBakeIsOneWarningAndLeavesTheSectionWithoutASurface) {
    struct Case {
        const char* what;
        std::function<void(Arena&)> spoil;
        const char* warning;
    };
    // Each entry spoils the arena in one way and gives the full warning, whose reason in brackets
    // is the part that differs.
    const Case cases[] = {
        {"nothing to walk on", [](Arena& a) { engine::Scene::DestroyImmediate(*a.root.FindChild("Floor")); },
         "Section Arena: no navigation surface (nothing to walk on); its AI runners stand still and the "
         "level "
         "goes on"},
        {"a box a million metres away",
         [](Arena& a) {
             a.Box("Far", {1'000'000, 0, 0}, {1, 1, 1});
         },
         "Section Arena: no navigation surface (the surface spans more than 1 km or 4096 x 4096 cells); its "
         "AI "
         "runners stand still and the level goes on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld world;
        Arena arena(world);
        c.spoil(arena);
        arena.Setup();
        // The component is still there after a failed bake, but it holds no data.
        EXPECT_FALSE(arena.section->navMesh->HasData());
        // Counting the lines as well as the expected warning rules out a second message from
        // elsewhere.
        ASSERT_EQ(world.log().Lines().size(), 1u);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, c.warning), 1u);
    }
}

TEST(SectionTest, TestingASectionRestartsPlayOnItThroughTheAppController) {
    test::TestWorld world;
    SceneObject& app = world.Create("App");
    const Ref<AppController> appController = world.CreateWith<AppController>("AppController", &app.Node());
    appController->coreGame = world.CreateWith<CoreController>("Core", &app.Node());
    appController->GetSceneObject().SetActive(false); // found even when inactive
    const Ref<Section> section = world.CreateWith<Section>("Meadow");

    section->Test();

    EXPECT_THAT(appController->coreGame->debugForcedLevel, ElementsAre(section));
    EXPECT_TRUE(appController->needRestart);
}

// Finding no controller is not an error: the call returns without logging.
TEST(SectionTest, TestingASectionWithoutAnAppControllerDoesNothing) {
    test::TestWorld world;
    const Ref<Section> section = world.CreateWith<Section>("Meadow");
    section->Test();
    EXPECT_TRUE(world.log().Lines().empty());
}

// ---- at load: a section whose surface the bake would refuse stops the start

// A section file "Far": a 40 m floor and one box, "Wall", with the members and components given.
std::string FarSection(const std::string& wall, const std::string& components = "") {
    // The wall argument is spliced in as JSON members after the name. The components argument
    // follows an existing array entry, so when given it has to begin with a comma. The Section is
    // the root's first component, which is why errors point at /components/0.
    return R"({"name": "Far", "components": [{"type": "Section"}], "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Wall", )" +
           wall + R"(, "components": [{"type": "BoxCollider"})" + components + "]}]}";
}

constexpr const char* kAway = R"("position": [1000000.5, 0.5, 0])";

struct SectionBoundsCase {
    const char* label; // the case's name
    std::string text;
    const char* problem; // nullptr: it loads
};

class SectionBoundsAtLoad : public ::testing::TestWithParam<SectionBoundsCase> {};

TEST_P(SectionBoundsAtLoad, RefusesWhatTheBakeWouldRefuseNamingTheFileAndTheSection) {
    const SectionBoundsCase& c = GetParam();
    test::TestWorld world;
    const test::TempDataFolder folder;
    // The folder has to exist before the file is written into it.
    std::filesystem::create_directories(folder.path() / "sections");
    folder.Write("sections/Far.json", c.text);
    engine::AssetDatabase& content = world.Content(folder.path().string());
    if (!c.problem) {
        EXPECT_NO_THROW(content.LoadAll());
        return;
    }
    try {
        content.LoadAll();
        // Records a failure if no exception came, and lets the test run on to the check below.
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), folder.File("sections/Far.json"));
        EXPECT_EQ(e.JsonPath(), "/components/0");
        EXPECT_EQ(e.Problem(), c.problem);
    }
    // A refused section must not stay behind as a loaded asset.
    EXPECT_EQ(content.Find("sections/Far"), nullptr);
}

// The floor reaches from x = -20 and the wall, 1 wide around 1000000.5, to 1000001, together
// 1000021. In height the floor covers -1 to 0 and the wall 0 to 1, which makes 2.
constexpr const char* kMillionProblem = "section \"Far\": its colliders span 1000021 x 2 x 40 m, more than "
                                        "the 1 km a navigation surface may cover";

// The limit holds for height too: the tower covers 0 to 1500 and the floor adds 1 below, 1501 in
// all. The cases with nullptr put the box just as far away, apart from the wall beside the floor,
// but hide it from the bake or switch it or its collider off, so it does not count towards the
// span.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionBoundsAtLoad,
    ::testing::Values(
        SectionBoundsCase{"AWallBesideTheFloor", FarSection(R"("position": [19, 0.5, 0])"), nullptr},
        SectionBoundsCase{"AWallAMillionMetresAway", FarSection(kAway), kMillionProblem},
        SectionBoundsCase{"ATowerOneAndAHalfKilometresTall",
                          FarSection(R"("position": [0, 750, 0], "scale": [1, 1500, 1])"),
                          "section \"Far\": its colliders span 40 x 1501 x 40 m, more than the 1 km a "
                          "navigation surface may cover"},
        SectionBoundsCase{"TheFarBoxIsADropZoneHiddenFromTheBake",
                          FarSection(kAway, R"(, {"type": "DropZone"})"), nullptr},
        SectionBoundsCase{"TheFarBoxIsASharedDropZoneHiddenFromTheBake",
                          FarSection(kAway, R"(, {"type": "DropZoneAllTeam"})"), nullptr},
        SectionBoundsCase{"TheFarBoxIsASpawnersVisualHiddenFromTheBake",
                          FarSection(kAway, R"(, {"type": "SpawnItem", "visualForNavMesh": "#Wall"})"),
                          nullptr},
        SectionBoundsCase{"TheFarBoxIsInactive", FarSection(std::string(kAway) + R"(, "active": false)"),
                          nullptr},
        SectionBoundsCase{"TheFarBoxsColliderIsOff",
                          R"({"name": "Far", "components": [{"type": "Section"}], "children": [
                              {"name": "Wall", "position": [1000000, 0, 0],
                               "components": [{"type": "BoxCollider", "enabled": false}]},
                              {"name": "Floor", "components": [{"type": "BoxCollider"}]}]})",
                          nullptr}),
    [](const ::testing::TestParamInfo<SectionBoundsCase>& param) { return std::string(param.param.label); });

// A file that only instances a good section and moves its wall away is refused as well.
TEST(SectionBoundsAtLoadOfAnInstance, IsRefusedAtTheInstancingFile) {
    test::TestWorld world;
    const test::TempDataFolder folder;
    std::filesystem::create_directories(folder.path() / "sections");
    folder.Write("sections/Near.json", FarSection(R"("position": [19, 0.5, 0])"));
    folder.Write(
        "sections/Moved.json",
        R"({"instance": "@sections/Near", "overrides": {"#Wall": {"position": [1000000.5, 0.5, 0]}}})");
    engine::AssetDatabase& content = world.Content(folder.path().string());
    // Shows that the section is good by itself, so the refusal that follows comes from the
    // override alone.
    EXPECT_NO_THROW(content.Load("sections/Near"));
    try {
        content.Load("sections/Moved");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), folder.File("sections/Moved.json"));
        // The path is empty here, not /components/0: the Section component is written in
        // Near.json, and the error belongs to the file that moved the wall.
        EXPECT_EQ(e.JsonPath(), "");
        EXPECT_EQ(e.Problem(), kMillionProblem);
    }
}

// The grid limit, reached at a finer voxel than the usual one, with the bake's own count of cells.
TEST(SectionBoundsAtLoadOfAFineGrid, NamesTheCellsOfTheGrid) {
    test::TestWorld world;
    engine::NavBakeSettings fine;
    fine.voxelSize = 0.1f;
    // The setting is not tied to this test's world. It has to be in place before loading, which
    // checks the grid against it, and is cleared at the end for the tests that follow.
    engine::NavBakeSettings::Override(fine);
    const test::TempDataFolder folder;
    std::filesystem::create_directories(folder.path() / "sections");
    // The wall ends at 480.5 and the floor begins at -20, a span of 500.5 m. That is within the 1
    // km limit, so the grid limit is the one that is hit.
    folder.Write("sections/Far.json", FarSection(R"("position": [480, 0.5, 0])"));
    try {
        world.Content(folder.path().string()).LoadAll();
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        // At 0.1 m per cell the span of 500.5 m takes 5005 cells and the depth of 40 m takes 400.
        // The expected counts are 2 higher in both directions, 5007 and 402.
        EXPECT_EQ(e.Problem(), "section \"Far\": its navigation grid would be 5007 x 402 cells of 0.100 m, "
                               "more than 4096 x 4096");
    }
    engine::NavBakeSettings::Override(std::nullopt);
}

} // namespace
