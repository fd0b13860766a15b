#include "game/level/Section.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/CoreDef.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "game/level/DropZoneAllTeam.h"
#include "game/level/SpawnPosition.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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
    test::TestWorld& world_;
    CoreDef def_;

public:
    explicit Arena(test::TestWorld& world) : world_(world), root(world.Create("Arena")) {
        section = root.AddComponent<Section>();
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    }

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
        SceneObject& zone = Box(name, position, size, true);
        const Ref<DropZone> dropZone = zone.AddComponent<DropZone>();
        dropZone->spawnPositionChara = world_.CreateWith<SpawnPosition>(name + "Runner", &zone.Node());
        dropZone->spawnPositionPrincess = world_.CreateWith<SpawnPosition>(name + "Princess", &zone.Node());
        return dropZone;
    }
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
    return engine::Random::Range(0, 1 << 30);
}

class SectionSetup : public ::testing::Test {
protected:
    test::TestWorld world;
    Arena arena{world};
};

TEST_F(SectionSetup, ASingleDropZoneIsKeptAsItIsWithoutDrawing) {
    const Ref<DropZone> zone = arena.AddDropZone("Zone", {5, 0.25f, 5});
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
    for (int i = 0; i < 6; ++i)
        authored.push_back(arena.AddDropZone("Zone" + std::to_string(i), {-7.5f + 3 * i, 0.25f, 7}));
    engine::Random::InitState(9);

    arena.Setup();
    std::set<std::vector<std::string>> orders;
    for (int draw = 0; draw < 8; ++draw) {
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

TEST_F(SectionSetup, AnInactiveDropZoneIsLeftOutAndStaysInactive) {
    const Ref<DropZone> used = arena.AddDropZone("Used", {-5, 0.25f, 5});
    const Ref<DropZone> unused = arena.AddDropZone("Unused", {5, 0.25f, 5});
    unused->GetSceneObject().SetActive(false);

    arena.Setup();

    EXPECT_THAT(arena.section->dropZone, ElementsAre(used));
    EXPECT_THAT(arena.section->spawnPosCharacter, ElementsAre(used->spawnPositionChara));
    EXPECT_FALSE(unused->GetSceneObject().activeSelf());
}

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

    EXPECT_TRUE(world.log().Lines().empty()) << world.log().Lines().front().text;
    for (const SceneObject* object : {&zone->GetSceneObject(), &other->GetSceneObject(),
                                      &*spawner->visualForNavMesh, &shared->GetSceneObject()})
        EXPECT_TRUE(object->activeInHierarchy()) << object->GetName();
    ASSERT_TRUE(arena.section->navMesh.alive());
    EXPECT_EQ(&arena.section->navMesh->GetSceneObject(), &arena.root);
    EXPECT_TRUE(arena.section->navMesh->HasData());
}

// A wall across the whole floor cuts it in two unless the bake leaves it out.
TEST(SectionBake, LeavesOutDropZonesSharedDropZonesAndInactiveObjectsButNotOtherColliders) {
    constexpr Vec3 kWallAt{0, 1, 0};
    constexpr Vec3 kWallSize{20, 2, 1};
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
        test::TestWorld world;
        Arena arena(world);
        c.build(world, arena);
        arena.Setup();
        engine::NavMeshPath path;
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
    EXPECT_TRUE(engine::NavMesh::SamplePosition({-5, 1, 5}, hit, 0.3f)) << "on the crate";
    EXPECT_FALSE(engine::NavMesh::SamplePosition({5, 1, 5}, hit, 0.3f)) << "on the spawner's visual";
    EXPECT_TRUE(engine::NavMesh::SamplePosition({5, 0, 5}, hit, 0.3f)) << "under the spawner's visual";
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

TEST(SectionTest, TestingASectionWithoutAnAppControllerDoesNothing) {
    test::TestWorld world;
    const Ref<Section> section = world.CreateWith<Section>("Meadow");
    section->Test();
    EXPECT_TRUE(world.log().Lines().empty());
}

} // namespace
