/*
 * Pins down the order in which a scene's frame calls component hooks. Small components and Probe
 * write a line to the shared Journal from their hooks, a test runs frames of chosen lengths, and
 * the lines are compared in order. Tests clear the Journal after their setup so that earlier hooks
 * do not mix with those under test. The cases cover starting, fixed steps, time scale, activation,
 * destruction, exceptions and the choice of classes called in each phase.
 */
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using test::Journal;
using test::Probe;
using ::testing::ElementsAre;

namespace {

// A base that overrides LateUpdate, and a class below it that overrides FixedUpdate in private.
class LateBase : public Component {
    RF_OBJECT(LateBase)
public:
    void LateUpdate() override { Journal().push_back(GetName() + ".LateUpdate"); }
};
RF_OBJECT_IMPL(LateBase)

class PrivateFixed : public LateBase {
    RF_OBJECT(PrivateFixed)
    void FixedUpdate() override { Journal().push_back(GetName() + ".FixedUpdate"); }
};
RF_OBJECT_IMPL(PrivateFixed)

class Quiet : public Component {
    // Overrides no frame hook, so its type must report an empty hook mask.
    RF_OBJECT(Quiet)
};
RF_OBJECT_IMPL(Quiet)

// Spawns a probe named "Child" from its own Update, once.
class Spawner : public Component {
    RF_OBJECT(Spawner)
public:
    void Update() override {
        // Without this guard a second frame would spawn another child and add its lines to the
        // Journal.
        if (spawned) return;
        spawned = true;
        Journal().push_back("Spawner.Update:begin");
        // AddComponent runs Awake and OnEnable before it returns, which is why the child's lines
        // land between "begin" and "end".
        GetSceneObject().GetScene()->CreateObject("Child").AddComponent<Probe>();
        Journal().push_back("Spawner.Update:end");
    }
    bool spawned = false;
};

RF_OBJECT_IMPL(Spawner)

// Reads a probe in its Update; used after that probe was destroyed.
class Reader : public Component {
    RF_OBJECT(Reader)
public:
    Ref<Probe> target;
    // Using a dead Ref through -> throws, so this line turns a destroyed target into an exception
    // inside a hook.
    void Update() override { target->speed = 1; }
};
RF_OBJECT_IMPL(Reader)

std::vector<std::string> Filtered(const std::string& prefix) {
    // Keeps lines that begin with the prefix, in their order. "P.Update" therefore does not pick
    // up "P.FixedUpdate".
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

} // namespace

TEST(FrameOrder, ComponentCreatedDuringUpdateAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    test::TestWorld world;
    world.CreateWith<Spawner>("Spawner");
    world.Frame(0.01f); // no fixed step is due yet
    // The child starts after the Update phase that created it, so in this frame it gets LateUpdate
    // but no Update.
    EXPECT_THAT(Journal(), ElementsAre("Spawner.Update:begin", "Child.Awake", "Child.OnEnable",
                                       "Spawner.Update:end", "Child.Start", "Child.LateUpdate"));
    Journal().clear();
    world.Frame(0.015f); // crosses 0.02 s: one fixed step
    EXPECT_THAT(Journal(), ElementsAre("Child.FixedUpdate", "Child.Update", "Child.LateUpdate"));
}

TEST(FrameOrder, FixedStepsCatchUpWithTheScaledClock) {
    test::TestWorld world;
    world.CreateWith<Probe>("P");
    const struct {
        float delta;
        int steps;
    } frames[] = {{0.05f, 2}, {0.02f, 1}, {0.005f, 0}, {1.0f, 17}};
    // Time left over carries into the next frame. 0.05 s gives 2 steps of 0.02 and leaves 0.01;
    // adding 0.02 gives 1 and again leaves 0.01; adding 0.005 makes 0.015, too little for a step.
    // The 1 s frame is cut to kMaximumDelta, so it gives 17 steps and not 50.
    for (const auto& f : frames) {
        Journal().clear();
        world.Frame(f.delta);
        EXPECT_EQ(static_cast<int>(Filtered("P.FixedUpdate").size()), f.steps)
            << "frame of " << f.delta << " s";
    }
    // The clock advances by the cut length of the long frame as well, so steps and scaled time
    // stay together.
    EXPECT_NEAR(Time::Now(), 0.05f + 0.02f + 0.005f + Time::kMaximumDelta, 1e-5f);
}

TEST(FrameOrder, ATimeScaleOfZeroRunsUpdatesButNoFixedSteps) {
    test::TestWorld world;
    world.CreateWith<Probe>("P");
    // Scaled time stands still, so no fixed step falls due, while Update still runs once per frame
    // and unscaled time moves on.
    Time::SetTimeScale(0);
    world.Frames(5);
    EXPECT_TRUE(Filtered("P.FixedUpdate").empty());
    EXPECT_EQ(Filtered("P.Update").size(), 5u);
    EXPECT_EQ(Time::Now(), 0.0f);
    EXPECT_GT(Time::UnscaledNow(), 0.0f);
}

TEST(FrameOrder, DestructionWaitsForTheEndOfTheFrameAndRunsDisableThenDestroy) {
    test::TestWorld world;
    SceneObject& parent = world.Create("Parent");
    parent.AddComponent<Probe>();
    world.Create("Kid", &parent.Node()).AddComponent<Probe>();
    world.Frame();
    Journal().clear();

    const Ref<SceneObject> ref(parent);
    // Only the parent is named here; the kid goes with it as part of its subtree.
    Scene::Destroy(parent);
    EXPECT_TRUE(ref.alive()) << "a destroyed object works until the end of the frame";
    // Short enough that no fixed step falls due, which keeps FixedUpdate lines out of the list
    // below.
    world.Frame(0.001f);
    EXPECT_FALSE(ref.alive());
    // Both objects still get their full frame. Teardown then goes object by object, parent first,
    // rather than disabling the whole subtree before destroying it.
    EXPECT_THAT(Journal(),
                ElementsAre("Parent.Update", "Kid.Update", "Parent.LateUpdate", "Kid.LateUpdate",
                            "Parent.OnDisable", "Parent.OnDestroy", "Kid.OnDisable", "Kid.OnDestroy"));
}

TEST(FrameOrder, InactiveObjectsAwakeOnFirstActivationAndDisabledComponentsDoNotStart) {
    test::TestWorld world;
    SceneObject& o = world.Create("Late");
    // Must come before AddComponent, since adding to an active object would run Awake at once.
    o.SetActive(false);
    const Ref<Probe> p = o.AddComponent<Probe>();
    world.Frame(0.001f);
    EXPECT_TRUE(Journal().empty());

    // Disabled while the object is still inactive, so the activation below can bring Awake but
    // neither OnEnable nor Start.
    p->SetEnabled(false);
    o.SetActive(true);
    world.Frame(0.001f);
    EXPECT_THAT(Journal(), ElementsAre("Late.Awake")) << "Awake runs even for a disabled component";

    Journal().clear();
    // Awake has already run and is not repeated; the hooks held back so far follow in order.
    p->SetEnabled(true);
    world.Frame(0.001f);
    EXPECT_THAT(Journal(), ElementsAre("Late.OnEnable", "Late.Start", "Late.Update", "Late.LateUpdate"));
}

TEST(FrameOrder, DeactivatingAParentDisablesTheSubtreeOnce) {
    test::TestWorld world;
    SceneObject& root = world.Create("Root");
    SceneObject& kid = world.Create("Kid", &root.Node());
    kid.AddComponent<Probe>();
    world.Frame();
    Journal().clear();

    // Turning off the kid gives the one OnDisable. Turning off the root changes nothing for a kid
    // that is already off, and turning the kid on under an inactive root does not enable it. Its
    // own flag is set by then, so the root's activation gives a single OnEnable.
    kid.SetActive(false);
    root.SetActive(false);
    kid.SetActive(true); // still inactive in the hierarchy
    EXPECT_THAT(Journal(), ElementsAre("Kid.OnDisable"));
    EXPECT_FALSE(kid.activeInHierarchy());
    root.SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Kid.OnDisable", "Kid.OnEnable"));
}

TEST(FrameOrder, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    test::TestWorld world;
    SceneObject& o = world.Create("Dead");
    const Ref<Probe> p = o.AddComponent<Probe>();
    world.CreateWith<Reader>("User")->target = p;
    // Removes the object without waiting for a frame's end, so the reader's target is already dead
    // when its Update runs.
    Scene::DestroyImmediate(o);
    world.Frame();
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Lines()[0].level, LogLevel::Exception);
    // The log entry carries the name of the object whose hook threw, not that of the dead target.
    EXPECT_EQ(world.log().Lines()[0].context, "User");
    EXPECT_THAT(world.log().Lines()[0].text, ::testing::HasSubstr("dead reference to test::Probe"));
}

// The frame loop calls a component only in the phases its class overrides, through any base and
// whatever the override's access; the calls keep awake order within each phase.
TEST(FrameOrder, EachPhaseCallsOnlyTheClassesThatOverrideIt) {
    // The hooks form a bit mask: 0 for a class with none, and 7, three bits, for Probe, which
    // overrides the three phases.
    EXPECT_EQ(Quiet::StaticType().frameHooks, 0);
    EXPECT_TRUE(LateBase::StaticType().Runs(FrameHook::LateUpdate));
    EXPECT_FALSE(LateBase::StaticType().Runs(FrameHook::Update));
    EXPECT_TRUE(PrivateFixed::StaticType().Runs(FrameHook::FixedUpdate));
    // PrivateFixed has no LateUpdate of its own and gets this bit from LateBase.
    EXPECT_TRUE(PrivateFixed::StaticType().Runs(FrameHook::LateUpdate));
    EXPECT_FALSE(PrivateFixed::StaticType().Runs(FrameHook::Update));
    EXPECT_EQ(Probe::StaticType().frameHooks, 7);

    test::TestWorld world;
    world.CreateWith<PrivateFixed>("A");
    world.CreateWith<Quiet>("Q");
    world.CreateWith<LateBase>("B");
    world.Frame(); // the starts
    Journal().clear();
    // Whatever part of a step was left over, adding one full fixed delta makes one step due, so A
    // gets a single FixedUpdate.
    world.Frame(Time::kFixedDelta);
    EXPECT_THAT(Journal(), ElementsAre("A.FixedUpdate", "A.LateUpdate", "B.LateUpdate"));
}
