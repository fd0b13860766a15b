/*
 * Checks how `UniqueInstance` fills the static slot it keeps for each type. A component registers
 * in its creation hook: it takes the slot if that holds no live component, and otherwise logs a
 * warning and leaves the holder in place. In both cases its own `AwakeInstance` runs. The tests
 * create and destroy components in short-lived worlds and compare the slot, the warnings and the
 * set-up counts. The last one repeats the conflict with two real `PoolsManager` components.
 */
#include "toolkit/core/UniqueInstance.h"

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Toolkit::Pooling::PooledObject;
using Toolkit::Pooling::PoolsManager;
using Toolkit::Pooling::PreloadTemplate;

// A named namespace, so the warning names the type plainly ("uniquetest::Solo").
namespace uniquetest {

// Counts the runs of its set-up hook, so a test can show that it ran exactly once, whether or not
// the component got the slot.
class Solo : public Toolkit::UniqueInstance<Solo> {
    RF_OBJECT(Solo)
public:
    int setUps = 0;
    void AwakeInstance() override { ++setUps; }
};
RF_OBJECT_IMPL(Solo)

class Duo : public Toolkit::UniqueInstance<Duo> {
    RF_OBJECT(Duo)
};
RF_OBJECT_IMPL(Duo)

} // namespace uniquetest

using uniquetest::Duo;
using uniquetest::Solo;

// The slots are static and outlive each test's world: every test starts with an empty slot or one
// holding a component of an earlier, destroyed world, and both must behave the same.

TEST(UniqueInstance, TheFirstComponentOfItsTypeTakesTheSlotSilentlyAndRunsItsSetUp) {
    test::TestWorld world;
    // Tests liveness, not emptiness: a reference left by an earlier world is acceptable here, a
    // live component is not.
    ASSERT_FALSE(Solo::Instance().alive());
    const Ref<Solo> first = world.CreateWith<Solo>("First");
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_TRUE(Solo::Instance().alive());
    EXPECT_EQ(first->setUps, 1);
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(UniqueInstance, ASecondLiveComponentWarnsOnceKeepsTheFirstAndStillRunsItsOwnSetUp) {
    test::TestWorld world;
    const Ref<Solo> first = world.CreateWith<Solo>("First");
    const Ref<Solo> second = world.CreateWith<Solo>("Second");
    EXPECT_THAT(world.log().Texts(LogLevel::Warning),
                ElementsAre("There is more than one instance of type uniquetest::Solo"));
    // The first holder keeps the slot, yet the newcomer is set up as usual. Code that must work on
    // the unique component therefore has to go through `Instance()`.
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_EQ(second->setUps, 1);
    EXPECT_TRUE(second.alive());
    EXPECT_TRUE(second->IsActiveAndEnabled()) << "the newcomer is neither destroyed nor disabled";
    // Removal of a destroyed object takes effect over a frame, so one is run to show that the
    // newcomer was not merely waiting to be removed.
    world.Frame();
    EXPECT_TRUE(second.alive());
}

TEST(UniqueInstance, ADestroyedInstanceStaysReadableButFailsTheLivenessTest) {
    test::TestWorld world;
    const Ref<Solo> first = world.CreateWith<Solo>("First");
    Scene::Destroy(first->GetSceneObject());
    world.Frame();
    // Destroying the component does not clear the slot. The reference remains set and still equals
    // the old one, so callers have to test `alive()` rather than `IsSet()`.
    EXPECT_TRUE(Solo::Instance().IsSet());
    EXPECT_FALSE(Solo::Instance().alive());
    EXPECT_EQ(Solo::Instance(), first);
}

TEST(UniqueInstance, ANewComponentAfterTheOldOneWasDestroyedTakesTheSlotSilently) {
    test::TestWorld world;
    const Ref<Solo> first = world.CreateWith<Solo>("First");
    Scene::Destroy(first->GetSceneObject());
    world.Frame();
    // A dead holder counts as a free slot, so the newcomer replaces it and no warning is logged.
    const Ref<Solo> second = world.CreateWith<Solo>("Second");
    EXPECT_EQ(Solo::Instance(), second);
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(UniqueInstance, RegistrationWaitsForTheCreationHookOfAnInactiveObject) {
    test::TestWorld world;
    SceneObject& object = world.Create("Later");
    // Deactivated before the component is added, so that the creation hook is held back until the
    // object becomes active.
    object.SetActive(false);
    const Ref<Solo> solo = object.AddComponent<Solo>();
    // Compares with this component instead of expecting an empty slot, which may still refer to
    // one from an earlier world.
    EXPECT_NE(Solo::Instance(), solo);
    object.SetActive(true);
    EXPECT_EQ(Solo::Instance(), solo);
    EXPECT_EQ(solo->setUps, 1);
}

TEST(UniqueInstance, SlotsOfDifferentTypesAreIndependent) {
    test::TestWorld world;
    // With a slot shared between types, the second creation would log a warning and
    // `Duo::Instance()` would not be the new component.
    const Ref<Solo> solo = world.CreateWith<Solo>("Solo");
    const Ref<Duo> duo = world.CreateWith<Duo>("Duo");
    EXPECT_EQ(Solo::Instance(), solo);
    EXPECT_EQ(Duo::Instance(), duo);
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(UniqueInstance, TwoPoolsManagersLogOneWarningTheFirstIsTheInstanceAndBothBuildTheirPools) {
    test::TestWorld world;
    // The template is a free-standing object owned by the test; both managers build their pools
    // from it.
    auto fx = std::make_unique<SceneObject>("Fx");
    const Ref<PooledObject> fxPooled = fx->AddComponent<PooledObject>();
    SceneObject& container = world.Create("PoolsContainer");

    std::vector<Ref<PoolsManager>> managers;
    for (const char* name : {"PoolsA", "PoolsB"}) {
        SceneObject& o = world.Create(name);
        o.SetActive(false); // fields are wired before the creation hook runs
        const Ref<PoolsManager> m = o.AddComponent<PoolsManager>();
        m->poolsContainer = Ref<SceneObject>(container);
        // Asks for two ready objects of the template. These are created when the object is
        // activated just below.
        m->preloadTemplates = {PreloadTemplate{fxPooled, 2}};
        o.SetActive(true);
        managers.push_back(m);
    }

    EXPECT_THAT(world.log().Texts(LogLevel::Warning),
                ElementsAre("There is more than one instance of type Toolkit::Pooling::PoolsManager"));
    EXPECT_EQ(PoolsManager::Instance(), managers[0]);
    for (const Ref<PoolsManager>& m : managers) {
        // Pools are looked up by the template object's instance id. Each manager has its own pool,
        // even the one that did not get the slot.
        const Toolkit::Pooling::Pool* pool = m->GetPoolId(fx->GetInstanceID());
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->totalObjectsCount, 2);
        EXPECT_EQ(pool->freeObjects.size(), 2u);
    }
    // Both managers put their objects under the same container: 2 managers with 2 objects each
    // make 4 children.
    EXPECT_EQ(container.Node().ChildCount(), 4u);
}
