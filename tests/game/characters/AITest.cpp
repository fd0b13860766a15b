/*
 * Drives an AI runner frame by frame through a small baked arena and checks which target it picks,
 * when it plans again and how it follows its path. Arena builds the level and Play brings the AI
 * to life in the order it needs: bake, InitAI, one frame, Go. Tests then plant a state, run a
 * frame or call a planning method directly, and read currentTarget, navPath and the requested
 * velocity. A changed LastChangeTime is the sign of a new plan. Runners move only when a test
 * moves them.
 */
#include "game/characters/AI.h"
#include "game/characters/AIController.h"
#include "game/characters/BodyCharacterController.h"
#include "game/characters/Character.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/food/ItemFood.h"
#include "game/food/ItemsCharacter.h"
#include "game/food/ItemsController.h"
#include "game/food/SpawnItem.h"
#include "game/level/DropZone.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "tests/support/MathAssertions.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using ::testing::ElementsAre;
using Status = NavPath::Status;

namespace {

constexpr float kStep = 0.02f; // one frame, one physics step
// At this speed a frame covers 0.08 units, well below the 0.6 at which a corner counts as reached,
// so a walking runner cannot step over one.
constexpr float kSpeed = 4;

// Distance on the ground, with the height left out.
float Horizontal(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A runner as the AI sees it: its mover, its body controller and its stack. The body controller has
// no physics body and the stack does not move its items: only the AI (and the test) move them.
struct Runner {
    // The mover, the body controller and the stack are separate children of the runner's root, and
    // the character is linked to each by hand.
    Runner(test::TestWorld& world, const std::string& name, SceneObject& parent, Vec3 position) {
        SceneObject& root = world.Create(name, &parent.Node());
        character = root.AddComponent<Character>();
        character->mover = &world.Create(name + "Mover", &root.Node());
        character->mover->Node().SetPosition(position);
        character->bodyCharacterController =
            world.CreateWith<BodyCharacterController>(name + "Body", &root.Node());
        character->itemsCharacter = world.CreateWith<ItemsCharacter>(name + "Stack", &root.Node());
        // Disabled so that it does not carry the items along; they stay where a test puts them.
        character->itemsCharacter->SetEnabled(false);
    }

    Vec3 Position() const { return character->mover->Node().Position(); }
    void MoveTo(Vec3 position) const { character->mover->Node().SetPosition(position); }
    // Returns a reference so that tests can also plant a velocity. Whether the planted value
    // survives a frame shows whether the AI wrote to it.
    Vec3& Velocity() const { return character->bodyCharacterController->requestVelocity; }

    Ref<Character> character;
};

// A 30 × 30 floor whose top is at y = 0 with its surface baked, three spawners holding an item each,
// a drop zone, an AI runner near the middle and a rival runner.
class Arena {
public:
    // The spawners take three corners of a square and the drop zone the fourth. A, B and C are
    // added in this order, which makes them spawners 0, 1 and 2.
    static constexpr Vec3 kSpawnerA{-8, 0, 8};
    static constexpr Vec3 kSpawnerB{8, 0, 8};
    static constexpr Vec3 kSpawnerC{8, 0, -8};
    static constexpr Vec3 kDrop{-8, 0, -8};

    explicit Arena(test::TestWorld& w)
        : world(w), game(w.Create("Game")), floor(AddBox(game, "Floor", {0, -0.5f, 0}, {30, 1, 30})) {
        // Longer than any test lasts, even the walk of at most 40 seconds, so no path grows old
        // unless a test lowers the delay.
        def->AI.repathDelay = 100;
        def->AI.maxMoveSpeed = kSpeed;
        def->AI.minMaxBeforeDrop = {2, 5};
        // Without chance wandering the choice of target is predictable; the wandering tests raise
        // this.
        def->AI.chanceToGoToRandomPosition = 0;
        // The provider gets the address of the arena's own definition, so a test can change def at
        // any time, even after Play, and the AI plays by the new values.
        game.AddComponent<CoreDefProvider>()->coreDef = def.get();
        itemsController = world.CreateWith<ItemsController>("Items", &game.Node());
        for (const Vec3 at : {kSpawnerA, kSpawnerB, kSpawnerC})
            AddSpawner(at);
        SceneObject& zone = world.Create("Zone", &game.Node());
        dropZone = zone.AddComponent<DropZone>();
        dropZone->targetDrop = &world.Create("TargetDrop", &zone.Node());
        dropZone->targetDrop->Node().SetPosition(kDrop);
        SceneObject& runnerObject = runner.character->GetSceneObject();
        ai = runnerObject.AddComponent<AI>();
        ai->character = runner.character;
    }
    // Nothing the AI does is worth a log line, nor may any frame have thrown.
    ~Arena() {
        for (const engine::LogLine& line : world.log().Lines())
            ADD_FAILURE() << line.text;
    }

    // The size is set on the collider and the node's scale is left alone, so obstacles placed
    // under the floor are not stretched by it. A box is centred on its position: the floor at y =
    // -0.5 with height 1 has its top at 0.
    SceneObject& AddBox(SceneObject& parent, const std::string& name, Vec3 position, Vec3 size) {
        SceneObject& object = world.Create(name, &parent.Node());
        object.Node().SetPosition(position);
        object.AddComponent<engine::BoxCollider>()->size = size;
        return object;
    }
    // An obstacle standing on the floor, baked with it.
    SceneObject& AddObstacle(Vec3 position, Vec3 size) { return AddBox(floor, "Obstacle", position, size); }
    // The item belongs to nothing yet. The caller puts it in a spawner, on a stack or in the
    // controller's list.
    Ref<ItemFood> AddItem(Vec3 position) {
        const Ref<ItemFood> item = world.CreateWith<ItemFood>("Burger", &game.Node());
        item->Node().SetPosition(position);
        return item;
    }
    Ref<SpawnItem> AddSpawner(Vec3 position) {
        const Ref<SpawnItem> spawner = world.CreateWith<SpawnItem>("Spawner", &game.Node());
        spawner->Node().SetPosition(position);
        spawner->curItem = AddItem(position);
        itemsController->AllSpawnItem.push_back(spawner);
        return spawner;
    }
    Ref<SpawnItem> Spawner(int index) const {
        return itemsController->AllSpawnItem[static_cast<std::size_t>(index)];
    }
    // Only lets go of the items. The spawners stay in the list, so the AI still has places to
    // wander around.
    void EmptySpawners() const {
        for (const Ref<SpawnItem>& spawner : itemsController->AllSpawnItem)
            spawner->curItem.Reset();
    }
    // Items landed on the AI runner's stack.
    void Land(int count) {
        // The items go straight into the list without onChangeNbrItem, so countItemPickup does not
        // follow. Tests that need a delivery set that count themselves.
        for (int i = 0; i < count; ++i)
            runner.character->itemsCharacter->itemsParts.push_back(
                AddItem(runner.Position() + Vec3{0, 1, 0}));
    }

    // The surface is baked once the obstacles are in place.
    void Bake() {
        const Ref<engine::NavSurface> surface = floor.AddComponent<engine::NavSurface>();
        // Only the floor and the boxes under it are baked. Runners and items hang under the game
        // object, so they do not block the surface.
        surface->collectObjects = engine::CollectObjects::Children;
        surface->useGeometry = engine::NavMeshCollectGeometry::PhysicsColliders;
        surface->BuildNavMesh();
    }
    // As the core controller does: set up at creation, listeners on the first frame, then play.
    void Play() {
        Bake();
        ai->InitAI(itemsController, dropZone);
        world.Frame(kStep);
        // Going does not plan yet. Tests that need a path run one more frame or call UpdatePath.
        ai->Go();
    }
    // One frame in which the runner moves at its requested velocity, as its body would.
    void Walk() {
        world.Frame(kStep);
        // Moves after the frame, so the step uses the velocity that the AI asked for in that same
        // frame.
        runner.MoveTo(runner.Position() + runner.Velocity() * kStep);
    }

    test::TestWorld& world;
    std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
    SceneObject& game;
    SceneObject& floor;
    // Built by default initialisers that use world and game, so both must stay declared above the
    // runners.
    Runner runner{world, "Runner", game, {0, 0, 0}};
    // Has no AI of its own; it only serves as the other runner who takes an item.
    Runner rival{world, "Rival", game, {0, 0, 4}};
    Ref<ItemsController> itemsController;
    Ref<DropZone> dropZone;
    Ref<AI> ai;
};

class AIPlay : public ::testing::Test {
protected:
    // Declared before the arena so that it outlives it: the arena's destructor still reads the
    // world's log.
    test::TestWorld world;
    Arena arena{world};
    Runner& runner = arena.runner;
    Ref<AI>& ai = arena.ai;
};

// Whether target lies on the floor within wandering reach of a spawner, and of which one.
bool NearASpawner(const Arena& arena, Vec3 target, int& spawner) {
    // Checks the three standard spawners only. The small margins absorb float error at the edge of
    // the 5 unit circle, and the index is written only when a spawner matches.
    for (int i = 0; i < 3; ++i) {
        const Vec3 at = arena.Spawner(i)->Node().Position();
        if (Horizontal(target, at) <= 5.0f + 1e-4f && std::fabs(target.y - at.y) < 1e-4f) {
            spawner = i;
            return true;
        }
    }
    return false;
}

TEST_F(AIPlay, OnItsFirstFrameDrawsAThresholdStandsTheRunnerStillAndListens) {
    // A velocity other than zero is planted, so that the zero found later must come from the AI.
    runner.Velocity() = {1, 0, 1};
    ai->InitAI(arena.itemsController, arena.dropZone);

    world.Frame(kStep);

    EXPECT_EQ(runner.Velocity(), Vec3::Zero());
    EXPECT_GE(ai->nbrItemBeforeDrop, 2);
    EXPECT_LT(ai->nbrItemBeforeDrop, 5);
    EXPECT_TRUE(runner.character->itemsCharacter->onDropItem.HasListeners());
    EXPECT_TRUE(runner.character->itemsCharacter->onChangeNbrItem.HasListeners());
    EXPECT_TRUE(arena.itemsController->OnItemWasTaken.HasListeners());
}

TEST_F(AIPlay, DrawsItsThresholdFromTheTruncatedRangeWithoutItsEnd) {
    // Both ends are cut to whole numbers and the upper one is left out: 2.9 to 5.7 becomes 2 to 5
    // and gives 2, 3 or 4. Equal ends still give their own value, as 3 to 3 gives 3.
    const struct {
        engine::Vec2 minMax;
        std::set<int> thresholds;
    } cases[] = {
        {{2, 5}, {2, 3, 4}},
        {{3, 3}, {3}},
        {{2.9f, 5.7f}, {2, 3, 4}},
        {{0, 1}, {0}},
    };
    // A fixed seed makes the draws repeat. With at most three possible values, 200 draws leave
    // practically no chance of missing one.
    engine::Random::InitState(7);
    for (const auto& c : cases) {
        arena.def->AI.minMaxBeforeDrop = c.minMax;
        std::set<int> drawn;
        for (int draw = 0; draw < 200; ++draw) {
            ai->SetNbrItemBeforeDrop();
            drawn.insert(ai->nbrItemBeforeDrop);
        }
        EXPECT_EQ(drawn, c.thresholds) << c.minMax.x << ", " << c.minMax.y;
    }
}

TEST_F(AIPlay, CountsTheItemsItGainsAndForgetsThemWhenItDelivers) {
    arena.Play();
    ItemsCharacter& stack = *runner.character->itemsCharacter;

    stack.onChangeNbrItem.Invoke(1);
    // One call can report several items: 1 and then 3 make 4. The losses below are not subtracted,
    // so the count tells what was gathered since the last delivery, not what is held.
    stack.onChangeNbrItem.Invoke(3); // a theft
    EXPECT_EQ(ai->countItemPickup, 4);
    stack.onChangeNbrItem.Invoke(-2); // robbed
    stack.onChangeNbrItem.Invoke(0);
    EXPECT_EQ(ai->countItemPickup, 4);

    // A range with one value makes the next draw certain, so 7 proves that delivering draws a new
    // threshold.
    arena.def->AI.minMaxBeforeDrop = {7, 7};
    stack.onDropItem.Invoke();
    EXPECT_EQ(ai->countItemPickup, 0);
    EXPECT_EQ(ai->nbrItemBeforeDrop, 7);
}

TEST_F(AIPlay, NeedsToDeliverOnceItGatheredItsThresholdAndHoldsALandedItem) {
    // Both conditions must hold. With 2 gathered of 3, even five landed items are not enough, and
    // with the threshold met but nothing landed there is nothing to deliver. A threshold of 0 is
    // met from the start.
    const struct {
        int count, threshold, landed;
        bool need;
    } cases[] = {
        {3, 3, 1, true}, {4, 3, 2, true}, {2, 3, 5, false}, {3, 3, 0, false}, {0, 0, 1, true},
    };
    for (const auto& c : cases) {
        // The rows share one runner, so the items of the row before have to go first.
        runner.character->itemsCharacter->itemsParts.clear();
        arena.Land(c.landed);
        ai->countItemPickup = c.count;
        ai->nbrItemBeforeDrop = c.threshold;
        EXPECT_EQ(ai->NeedDropItem(), c.need)
            << c.count << " of " << c.threshold << ", " << c.landed << " landed";
    }
}

TEST_F(AIPlay, StaysIdleUntilItIsStarted) {
    arena.Bake();
    ai->InitAI(arena.itemsController, arena.dropZone);
    world.Frames(5, kStep);

    EXPECT_EQ(ai->navPath.status, Status::NotReady);
    // Still at its initial 0, so no path was set in any of the five frames.
    EXPECT_EQ(ai->navPath.LastChangeTime, 0.0f);
    EXPECT_EQ(runner.Velocity(), Vec3::Zero());
}

TEST_F(AIPlay, WithNoChanceToWanderHeadsForTheNearestWaitingItem) {
    // In each row one spawner is clearly nearest. From (5, 0, 4), for example, B is 5 units away
    // and C more than 12.
    const struct {
        Vec3 runnerAt;
        int spawner;
    } cases[] = {{{-5, 0, 5}, 0}, {{5, 0, 4}, 1}, {{6, 0, -3}, 2}};
    arena.Play();
    // Repeated with ten seeds because a chance of 0 must win over whatever number is drawn.
    for (int seed = 1; seed <= 10; ++seed)
        for (const auto& c : cases) {
            engine::Random::InitState(seed);
            runner.MoveTo(c.runnerAt);
            ai->UpdatePath();
            EXPECT_EQ(ai->currentTarget, arena.Spawner(c.spawner)->curItem->Node().Position())
                << "seed " << seed;
            EXPECT_EQ(ai->navPath.status, Status::Ready);
        }
}

TEST_F(AIPlay, TheNearestItemIsTheFirstOfEquallyNearOnesAndOnlyOneWaitingAtASpawner) {
    arena.Bake();
    ai->InitAI(arena.itemsController, arena.dropZone);
    runner.MoveTo({0, 0, 8}); // as near to the item of A as to that of B
    EXPECT_EQ(ai->GetNearestItemFood(), arena.Spawner(0)->curItem);

    // Only one unit from the runner, yet ignored: the search looks at what the spawners hold, not
    // at the list of all items.
    arena.itemsController->AllItems.push_back(arena.AddItem({0, 0, 7})); // thrown off a stack
    EXPECT_EQ(ai->GetNearestItemFood(), arena.Spawner(0)->curItem);

    // The spawner keeps its reference to an item that no longer exists. The search must skip it,
    // not stop there or return it.
    engine::Scene::DestroyImmediate(arena.Spawner(0)->curItem->GetSceneObject());
    EXPECT_EQ(ai->GetNearestItemFood(), arena.Spawner(1)->curItem);

    arena.EmptySpawners();
    EXPECT_FALSE(ai->GetNearestItemFood().alive());
}

TEST_F(AIPlay, WithCertainWanderingGoesToASpotNearAnySpawner) {
    arena.def->AI.chanceToGoToRandomPosition = 1;
    arena.Play();
    std::set<int> visited;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        ai->UpdatePath();
        int spawner = -1;
        EXPECT_TRUE(NearASpawner(arena, ai->currentTarget, spawner)) << "seed " << seed;
        // The target lies near the spawner but not on its item, which tells wandering from
        // fetching.
        EXPECT_NE(ai->currentTarget, arena.Spawner(spawner)->curItem->Node().Position()) << "seed " << seed;
        visited.insert(spawner);
    }
    // The set is sorted, so this asks for each spawner to have been picked at least once in the 40
    // draws.
    EXPECT_THAT(visited, ElementsAre(0, 1, 2));
}

TEST_F(AIPlay, WithNoItemWaitingAtAnySpawnerItWanders) {
    arena.EmptySpawners();
    // Covers two kinds of empty spawner: A and B hold no reference, while C refers to an item that
    // is gone. Both must count as having nothing to fetch.
    arena.Spawner(2)->curItem = arena.AddItem(Arena::kSpawnerC);
    engine::Scene::DestroyImmediate(arena.Spawner(2)->curItem->GetSceneObject()); // eaten since
    arena.Play();
    for (int seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        ai->UpdatePath();
        int spawner = -1;
        EXPECT_TRUE(NearASpawner(arena, ai->currentTarget, spawner)) << "seed " << seed;
    }
}

TEST_F(AIPlay, WithNoSpawnerAtAllItStandsStillWithoutAPath) {
    // Leaves neither an item to fetch nor a spawner to wander around, so there is no target to
    // plan for.
    arena.itemsController->AllSpawnItem.clear();
    arena.Play();
    runner.Velocity() = {1, 0, 0};

    world.Frames(3, kStep);

    EXPECT_EQ(ai->navPath.status, Status::NotReady);
    EXPECT_EQ(runner.Velocity(), Vec3::Zero());
}

TEST_F(AIPlay, HeadsForItsDropZoneOnceItNeedsToDeliver) {
    arena.Play();
    arena.Land(2);
    // Two gathered, a threshold of two and two landed items together meet the need to deliver.
    ai->countItemPickup = 2;
    ai->nbrItemBeforeDrop = 2;

    ai->UpdatePath();

    EXPECT_EQ(ai->currentTarget, Arena::kDrop);
    EXPECT_EQ(ai->navPath.status, Status::Ready);
}

TEST_F(AIPlay, ReplansAtOnceWhenAnotherRunnerTakesAnItemNearItsTarget) {
    // Reach is 5 units and measured on the ground: the item 4.9 aside and 6 up is over 7 units
    // away in space and still counts. An item its own runner takes is no reason to plan again,
    // even at the target.
    const struct {
        const char* name;
        bool byRival;
        Vec3 offset; // of the taken item from the target
        bool replans;
    } cases[] = {
        {"the rival, at the target", true, {0, 0, 0}, true},
        {"the rival, 4.9 units aside and far above", true, {4.9f, 6, 0}, true},
        {"the rival, 5.1 units aside", true, {0, 0, -5.1f}, false},
        {"its own runner, at the target", false, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // Each row gets its own world, because a new plan in one row would change where the next
        // one starts.
        test::TestWorld w;
        Arena a(w);
        a.Play();
        w.Frames(3, kStep);
        ASSERT_EQ(a.ai->navPath.status, Status::Ready) << c.name;
        const float planned = a.ai->navPath.LastChangeTime;
        const Ref<ItemFood> taken = a.AddItem(a.ai->currentTarget + c.offset);
        // Must be set before the event is raised, since the listener reads from it who took the
        // item.
        taken->curCharacter = c.byRival ? a.rival.character : a.runner.character;

        a.itemsController->OnItemWasTaken.Invoke(taken);
        // The listener only drops the path. The new plan follows in the next frame, in which the
        // runner also stands still; that is why the status is checked before that frame and the
        // time after it.
        EXPECT_EQ(a.ai->navPath.status == Status::NotReady, c.replans) << c.name;
        w.Frame(kStep);

        EXPECT_EQ(a.ai->navPath.LastChangeTime != planned, c.replans) << c.name;
        EXPECT_EQ(a.runner.Velocity() == Vec3::Zero(), c.replans) << c.name;
    }
}

TEST_F(AIPlay, ReplansWhenItsPathGrowsOld) {
    // Lies between four frames (0.08) and five (0.10), so float rounding cannot decide which frame
    // plans again.
    arena.def->AI.repathDelay = 0.09f;
    arena.Play();
    world.Frame(kStep);
    const float planned = ai->navPath.LastChangeTime;
    ASSERT_EQ(planned, engine::Time::Now());

    world.Frames(4, kStep); // 0.08 s old
    EXPECT_EQ(ai->navPath.LastChangeTime, planned);
    world.Frame(kStep);
    EXPECT_EQ(ai->navPath.LastChangeTime, engine::Time::Now());
}

// The AI has planned; its path is then replaced by the given corners.
class AIFollowing : public AIPlay {
protected:
    // Runs the planning frame first. Otherwise the AI would plan in the test's first frame and
    // throw away the corners given to Follow.
    void SetUp() override {
        arena.Play();
        world.Frame(kStep);
    }
    void Follow(const std::vector<Vec3>& corners) {
        ai->navPath.SetPath(corners, false);
        runner.Velocity() = kUntouched;
    }
    // No velocity the AI sets can equal this one, because the AI keeps the height part at 0.
    static constexpr Vec3 kUntouched{1, 2, 3};
};

TEST_F(AIFollowing, ReachingACornerMovesOnToTheNextWithoutChangingTheVelocity) {
    const Vec3 far{6, 0, 6};
    // Just inside the 0.6 at which a corner is reached; the 0.61 in the next test lies just
    // outside.
    Follow({runner.Position() + Vec3{0.59f, 0, 0}, far});

    world.Frame(kStep);

    EXPECT_THAT(ai->navPath.path, ElementsAre(far));
    EXPECT_EQ(runner.Velocity(), kUntouched);
    EXPECT_EQ(ai->navPath.status, Status::Ready);
}

TEST_F(AIFollowing, HeadsForTheNextCornerAtTopSpeedFlattenedAfterNormalising) {
    // The direction is scaled to length 1 before its height is dropped. The offset (3, 4, 0) has
    // length 5 and becomes (0.6, 0.8, 0), which leaves 0.6 of the top speed along x.
    const struct {
        Vec3 offset;
        Vec3 velocity;
    } cases[] = {
        {{0.61f, 0, 0}, {kSpeed, 0, 0}},
        {{0, 0, -7}, {0, 0, -kSpeed}},
        {{3, 4, 0}, {0.6f * kSpeed, 0, 0}}, // a corner above: slower
        {{0, -4, -3}, {0, 0, -0.6f * kSpeed}},
    };
    for (const auto& c : cases) {
        const Vec3 corner = runner.Position() + c.offset;
        Follow({corner});
        world.Frame(kStep);
        EXPECT_TRUE(engine::Near(runner.Velocity(), c.velocity));
        // The corner is still ahead, so it must remain in the path.
        EXPECT_THAT(ai->navPath.path, ElementsAre(corner));
    }
}

TEST_F(AIFollowing, TheLastCornerEndsThePathSoTheNextFrameStopsTheRunnerAndPlans) {
    // Reaching the only corner empties the path and resets its status in that same frame, while
    // the runner keeps its velocity. Stopping and planning wait for the frame after.
    Follow({runner.Position() + Vec3{0, 0, 0.3f}});

    world.Frame(kStep);
    EXPECT_EQ(ai->navPath.status, Status::NotReady);
    EXPECT_EQ(runner.Velocity(), kUntouched);

    world.Frame(kStep);
    EXPECT_EQ(runner.Velocity(), Vec3::Zero());
    EXPECT_EQ(ai->navPath.LastChangeTime, engine::Time::Now());
    EXPECT_EQ(ai->navPath.status, Status::Ready);
}

TEST_F(AIPlay, WalksItsPathCornerByCornerAroundAnObstacleToTheItem) {
    // With the other spawners emptied, the item behind the wall is the only one to fetch.
    arena.EmptySpawners();
    const Ref<ItemFood> item = arena.AddSpawner({0, 0, 10})->curItem;
    // Must come before Play, which bakes the surface. The wall leaves a gap only on the right,
    // between x = 9 and the floor's edge at 15.
    arena.AddObstacle({-3, 1, 5}, {24, 2, 1}); // from the left edge to x = 9
    arena.Play();
    world.Frame(kStep);
    // A straight way needs two corners at most, so more of them mean a detour.
    EXPECT_GT(ai->navPath.path.size(), 2u);

    float furthestRight = 0;
    // Stops after 2000 frames, 40 seconds of play, so a runner that gets stuck fails the checks
    // below instead of looping forever.
    for (int frame = 0; frame < 2000 && Horizontal(runner.Position(), item->Node().Position()) >= 0.6f;
         ++frame) {
        arena.Walk();
        furthestRight = std::max(furthestRight, runner.Position().x);
    }

    EXPECT_LT(Horizontal(runner.Position(), item->Node().Position()), 0.6f);
    EXPECT_GT(furthestRight, 9.0f) << "went round the end of the wall";
}

TEST_F(AIPlay, RobbedOfEverythingOnTheWayToDeliverItReplansAtOnce) {
    const struct {
        const char* name;
        int kept;
        bool replans;
    } cases[] = {{"robbed of everything", 0, true}, {"keeping one item", 1, false}};
    for (const auto& c : cases) {
        test::TestWorld w;
        Arena a(w);
        a.Play();
        a.Land(3);
        a.ai->countItemPickup = 3;
        a.ai->nbrItemBeforeDrop = 3;
        a.ai->UpdatePath();
        w.Frame(kStep);
        ASSERT_EQ(a.ai->currentTarget, Arena::kDrop) << c.name;
        const float planned = a.ai->navPath.LastChangeTime;

        std::vector<Ref<ItemFood>>& stack = a.runner.character->itemsCharacter->itemsParts;
        const int lost = static_cast<int>(stack.size()) - c.kept;
        // The stack shrinks before the event is raised, because the listener judges by what is
        // still on it.
        stack.resize(static_cast<std::size_t>(c.kept));
        a.runner.character->itemsCharacter->onChangeNbrItem.Invoke(-lost);
        w.Frame(kStep);

        EXPECT_EQ(a.ai->navPath.LastChangeTime != planned, c.replans) << c.name;
        // With no landed item left there is no need to deliver, although the gathered count stays
        // at 3. One item kept is enough to carry on to the drop zone.
        EXPECT_EQ(a.ai->currentTarget != Arena::kDrop, c.replans) << c.name;
        EXPECT_EQ(a.ai->countItemPickup, 3) << c.name;
    }
}

TEST_F(AIPlay, SnapsAnUnreachableStartOrTargetOntoTheSurfaceAndPlansAgain) {
    // The floor ends at 15, so a target at x = 20 is pulled back to about 14.5, just inside the
    // edge. A target's height is dropped even when no floor is found: (45, 7, 0) becomes (45, 0,
    // 0). A runner 4 units up still finds the floor, one 40 units up does not.
    const struct {
        const char* name;
        Vec3 runnerAt, target;
        Status status;
        Vec3 currentTarget;
    } cases[] = {
        {"a target high above the floor", {0, 0, 0}, {5, 30, 5}, Status::Ready, {5, 0, 5}},
        {"a target out of reach of any floor", {0, 0, 0}, {45, 7, 0}, Status::NotReady, {45, 0, 0}},
        {"a target beside the floor", {0, 0, 0}, {20, 0, 3}, Status::Ready, {14.5f, 0, 3}},
        {"a runner thrown up in the air", {0, 4, 0}, {5, 0, 5}, Status::Ready, {5, 0, 5}},
        {"a runner out of reach of any floor", {0, 40, 0}, {5, 0, 5}, Status::NotReady, {5, 0, 5}},
    };
    for (const auto& c : cases) {
        test::TestWorld w;
        Arena a(w);
        a.Bake();
        a.ai->InitAI(a.itemsController, a.dropZone);
        a.runner.MoveTo(c.runnerAt);

        // Called directly on an AI that was never started, so no frame can replace the plan before
        // it is checked.
        a.ai->ComputePath(c.target);

        EXPECT_EQ(a.ai->navPath.status, c.status) << c.name;
        EXPECT_TRUE(engine::Near(a.ai->currentTarget, c.currentTarget, 0.3f)) << c.name;
        if (c.status == Status::Ready) {
            ASSERT_FALSE(a.ai->navPath.path.empty()) << c.name;
            EXPECT_TRUE(engine::Near(a.ai->navPath.path.back(), a.ai->currentTarget, 0.3f)) << c.name;
        }
    }
}

TEST_F(AIPlay, AnItemBehindAWallAcrossTheArenaLeavesItStandingAndPlanningEveryFrame) {
    arena.EmptySpawners();
    arena.AddSpawner({0, 0, 10});
    // As wide as the floor, so no path leads round it. The planner can offer only part of the way,
    // and that part is not walked.
    arena.AddObstacle({0, 1, 5}, {30, 2, 1});
    arena.Play();
    for (int frame = 0; frame < 3; ++frame) {
        // Planted again in each frame, since the frame before has set it to zero.
        runner.Velocity() = {1, 0, 0};
        world.Frame(kStep);
        EXPECT_EQ(ai->navPath.status, Status::Partial) << "frame " << frame;
        EXPECT_EQ(ai->navPath.LastChangeTime, engine::Time::Now()) << "frame " << frame;
        EXPECT_EQ(runner.Velocity(), Vec3::Zero()) << "frame " << frame;
    }
}

TEST_F(AIPlay, StoppedItStandsTheRunnerStillAndPlansNoMore) {
    arena.Play();
    world.Frames(3, kStep);
    ASSERT_NE(runner.Velocity(), Vec3::Zero());

    ai->StopAI();
    EXPECT_FALSE(ai->isActif);
    EXPECT_EQ(runner.Velocity(), Vec3::Zero());
    const float planned = ai->navPath.LastChangeTime;
    // A started AI without a path would plan in the next frame, so an unchanged time shows that
    // the stopped one does not. Resetting leaves the time itself as it was.
    ai->navPath.Reset();
    world.Frames(3, kStep);

    EXPECT_EQ(runner.Velocity(), Vec3::Zero());
    EXPECT_EQ(ai->navPath.LastChangeTime, planned);
}

TEST_F(AIPlay, ADestroyedAIStopsListeningToTheLevel) {
    arena.Play();
    // The controller and the stack outlive the AI. A listener left behind would be called for an
    // AI that is gone, so destroying it has to remove all three.
    engine::Scene::Destroy(*ai);
    world.Frame(kStep);

    EXPECT_FALSE(arena.itemsController->OnItemWasTaken.HasListeners());
    EXPECT_FALSE(runner.character->itemsCharacter->onDropItem.HasListeners());
    EXPECT_FALSE(runner.character->itemsCharacter->onChangeNbrItem.HasListeners());
}

TEST(AIController, StartsEveryAIOfTheLevelItWasGiven) {
    test::TestWorld world;
    const Ref<AIController> controller = world.CreateWith<AIController>("AIs");
    const std::vector<Ref<AI>> ais{world.CreateWith<AI>("First"), world.CreateWith<AI>("Second")};
    // Exists in the same world but is not in the list, which shows that the controller starts what
    // it was given and does not search the scene.
    const Ref<AI> other = world.CreateWith<AI>("OfAnotherLevel");

    controller->InitLevel(ais);
    // Called after InitLevel to check that a reset keeps the list of AIs.
    controller->Reset();
    EXPECT_EQ(controller->AllAIs, ais);
    controller->AllAIsGo();

    EXPECT_TRUE(ais[0]->isActif);
    EXPECT_TRUE(ais[1]->isActif);
    EXPECT_FALSE(other->isActif);
}

} // namespace
