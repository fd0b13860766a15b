/*
 * Tests the pool life cycle through the PoolsManager calls: instantiate, release, preload, clear
 * and destroy. An FxTemplate outside the scene is cloned into the TestWorld; its pool is found by
 * the template's instance id, and released clones are parked inactive under a container object.
 * Listener components write their notifications to a shared journal, which tests clear before the
 * step they want to observe. Destruction takes effect at the end of a frame, so those checks
 * follow world.Frame(). Several tests also require an empty log, because misuse of a pool is
 * reported as warnings and not as errors.
 */
#include "toolkit/Pooling/PoolsManager.h"

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Pooling/PooledObjectListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace Toolkit::Pooling;
using test::Journal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Notes the pool notifications it hears in the journal as "<object>.<operation>".
class Listener : public Component, public PooledObjectListener {
    RF_OBJECT(Listener)
public:
    // GetName() gives the object's name, so the journal tells clones such as "Fx_0" and "Fx_1"
    // apart.
    void OnRelease() override { Journal().push_back(GetName() + ".OnRelease"); }
    void OnReset() override { Journal().push_back(GetName() + ".OnReset"); }
};
RF_OBJECT_IMPL(Listener)

// Any component, for templates that are not pooled.
class Crate : public Component {
    RF_OBJECT(Crate)
};
RF_OBJECT_IMPL(Crate)

// A template outside the world: root "Fx" with a PooledObject and a Listener, placed off the origin.
struct FxTemplate {
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("Fx");
    // Has to stay below root: members are initialised in declaration order, and this initialiser
    // uses root.
    Ref<PooledObject> pooled = root->AddComponent<PooledObject>();
    FxTemplate() {
        root->AddComponent<Listener>();
        // Lets a test see that a clone is placed by the request and not by its template: a request
        // without a position must end at zero, not at 5, 5, 5.
        root->Node().SetLocalPosition({5, 5, 5});
    }
    // The manager files each pool under this id, and pooled clones report it as their PoolId.
    int Id() const { return root->GetInstanceID(); }
};

// The scene's manager, its fields wired before its creation hook (as the editor does).
struct Manager {
    SceneObject& container;
    Ref<PoolsManager> pools;

    explicit Manager(test::TestWorld& world, std::vector<PreloadTemplate> preload = {})
        : container(world.Create("PoolsContainer")) {
        SceneObject& o = world.Create("Pools");
        // Off until the fields are filled, because activation runs the creation hook that carries
        // out the preload.
        o.SetActive(false);
        pools = o.AddComponent<PoolsManager>();
        // Released and preloaded instances are parked under this object.
        pools->poolsContainer = Ref<SceneObject>(container);
        pools->preloadTemplates = std::move(preload);
        o.SetActive(true);
    }
    Pool& PoolOf(const FxTemplate& t) const {
        // Despite its name the call returns a pointer to the pool, null for an unknown id.
        // Throwing ends the test there instead of dereferencing null.
        Pool* pool = pools->GetPoolId(t.Id());
        if (!pool) throw std::logic_error("no pool");
        return *pool;
    }
};

// Anything but the identity, so a rotation that was not applied shows up in a comparison.
const Quat kTurn = Quat::Euler(0, 90, 0);

std::vector<std::string> Warnings(test::TestWorld& world) {
    return world.log().Texts(LogLevel::Warning);
}

} // namespace

TEST(PoolsManager, TwoRequestsWithNoReleaseCloneTwiceNumberedFromZero) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    SceneObject& level = world.Create("Level");

    // The position, rotation and active flag are left to their defaults, which the loop below
    // checks.
    const Ref<PooledObject> a = PoolsManager::InstantiateTemplate(fx.pooled, &level.Node());
    const Ref<PooledObject> b = PoolsManager::InstantiateTemplate(fx.pooled, &level.Node());
    EXPECT_EQ(a->GetSceneObject().GetName(), "Fx_0");
    EXPECT_EQ(b->GetSceneObject().GetName(), "Fx_1");
    for (const Ref<PooledObject>& o : {a, b}) {
        EXPECT_EQ(o->PoolId(), fx.Id());
        EXPECT_TRUE(o->Used());
        EXPECT_FALSE(o->GetSceneObject().activeSelf()) << "startActive defaults to false";
        EXPECT_EQ(o->Node().Parent(), &level.Node());
        EXPECT_EQ(o->Node().LocalPosition(), Vec3::Zero());
    }
    const Pool& pool = m.PoolOf(fx);
    // The count gives the next clone its number: the first was made at 0, the second at 1, so a
    // third would be "Fx_2".
    EXPECT_EQ(pool.totalObjectsCount, 2);
    EXPECT_EQ(pool.usedObjets.size(), 2u);
    EXPECT_THAT(pool.freeObjects, IsEmpty());
    EXPECT_TRUE(fx.root->activeSelf()) << "the template's flag is restored after cloning";
    // Only clones belong to a pool. The template keeps the id -1, which marks an object outside
    // any pool.
    EXPECT_EQ(fx.pooled->PoolId(), -1);
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(PoolsManager, AReleasedObjectIsParkedThenHandedOutAgainPlacedAsRequested) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    SceneObject& first = world.Create("First");
    SceneObject& second = world.Create("Second");

    // Requested active and placed under First, so the release below has something to undo and the
    // second request something to change.
    const Ref<PooledObject> a =
        PoolsManager::InstantiateTemplate(fx.pooled, &first.Node(), {1, 2, 3}, kTurn, true);
    EXPECT_THAT(Journal(), ElementsAre("Fx_0.OnReset"));
    PoolsManager::ReleaseObject(a->GetSceneObject());
    EXPECT_FALSE(a->Used());
    EXPECT_FALSE(a->GetSceneObject().activeSelf());
    EXPECT_EQ(a->Node().Parent(), &m.container.Node());
    EXPECT_THAT(m.PoolOf(fx).freeObjects, ElementsAre(a));
    EXPECT_THAT(m.PoolOf(fx).usedObjets, IsEmpty());

    // The next check is for the second hand-out alone, so the OnReset of the first and the
    // OnRelease are dropped.
    Journal().clear();
    const Ref<PooledObject> b =
        PoolsManager::InstantiateTemplate(fx.pooled, &second.Node(), {4, 5, 6}, kTurn, true);
    EXPECT_EQ(b, a) << "the same object, not a new clone";
    EXPECT_EQ(b->Node().Parent(), &second.Node());
    EXPECT_EQ(b->Node().LocalPosition(), (Vec3{4, 5, 6}));
    EXPECT_EQ(b->Node().LocalRotation(), kTurn);
    EXPECT_TRUE(b->GetSceneObject().activeSelf());
    EXPECT_TRUE(b->Used());
    // A reused object is reset just like a new clone, so listeners need no separate case for
    // reuse.
    EXPECT_THAT(Journal(), ElementsAre("Fx_0.OnReset"));
    // Counts clones made and not hand-outs, so reuse leaves it at 1.
    EXPECT_EQ(m.PoolOf(fx).totalObjectsCount, 1);

    PoolsManager::ReleaseObject(b->GetSceneObject());
    // Asks for the same object inactive after it was last handed out active, so a leftover flag
    // would be seen.
    const Ref<PooledObject> c =
        PoolsManager::InstantiateTemplate(fx.pooled, &first.Node(), {}, Quat::Identity(), false);
    EXPECT_EQ(c, a);
    EXPECT_FALSE(c->GetSceneObject().activeSelf()) << "the active flag follows the request";
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(PoolsManager, ListenersAreNotifiedDepthFirstSkippingSwitchedOffDescendantsButNeverTheObjectItself) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx; // Fx(Listener) / { A(Listener) / A1(Listener), B(off, Listener) / B1(Listener) }
    auto a = std::make_unique<SceneObject>("A");
    a->AddComponent<Listener>();
    auto a1 = std::make_unique<SceneObject>("A1");
    a1->AddComponent<Listener>();
    a->AdoptDetached(std::move(a1));
    auto b = std::make_unique<SceneObject>("B");
    b->AddComponent<Listener>();
    // B is off by its own flag. B1 is on by its own flag but hangs under B, so both have to be
    // skipped.
    b->SetActive(false);
    auto b1 = std::make_unique<SceneObject>("B1");
    b1->AddComponent<Listener>();
    b->AdoptDetached(std::move(b1));
    fx.root->AdoptDetached(std::move(a));
    fx.root->AdoptDetached(std::move(b));
    // The tree was put together by hand outside a scene, so its active flags are worked out again
    // once it is complete.
    fx.root->RecomputeActiveFlags();

    const Ref<PooledObject> o =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    EXPECT_THAT(Journal(), ElementsAre("Fx_0.OnReset", "A.OnReset", "A1.OnReset"));
    Journal().clear();
    // Fx_0 is off by the time it is notified, yet it and A and A1 still hear the release. What
    // counts below the released object is whether a descendant was switched off itself or sits
    // under one that was.
    PoolsManager::ReleaseObject(o->GetSceneObject()); // deactivated before Release() notifies
    EXPECT_THAT(Journal(), ElementsAre("Fx_0.OnRelease", "A.OnRelease", "A1.OnRelease"));
}

TEST(PoolsManager, ATemplateWithoutPooledObjectIsClonedPlainlyEveryTimeAndDestroyedOnRelease) {
    test::TestWorld world;
    Manager m(world);
    auto crateTemplate = std::make_unique<SceneObject>("Crate");
    const Ref<Crate> crate = crateTemplate->AddComponent<Crate>();
    SceneObject& level = world.Create("Level");

    // The crate has no PooledObject, so each request makes a new clone, still placed and activated
    // as asked.
    const Ref<Crate> a = PoolsManager::InstantiateTemplate(crate, &level.Node(), {1, 0, 0}, kTurn, true);
    const Ref<Crate> b = PoolsManager::InstantiateTemplate(crate, &level.Node());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetSceneObject().GetName(), "Crate(Clone)");
    EXPECT_EQ(a->Node().Parent(), &level.Node());
    EXPECT_EQ(a->Node().LocalPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(a->Node().LocalRotation(), kTurn);
    EXPECT_TRUE(a->GetSceneObject().activeSelf());
    EXPECT_FALSE(b->GetSceneObject().activeSelf());
    // Plain clones leave no trace in the manager, not even an empty pool.
    EXPECT_TRUE(m.pools->pools.empty());

    PoolsManager::ReleaseObject(a->GetSceneObject());
    EXPECT_TRUE(a.alive()) << "destruction is deferred to the end of the frame";
    // Runs the deferred destruction; a goes, while b, which was not released, stays.
    world.Frame();
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(b.alive());
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(PoolsManager, APreloadOfThreeParksThreeInactiveInstancesAndTheNextRequestReusesTheFirst) {
    test::TestWorld world;
    FxTemplate fx;
    // Created after the template because the preload clones it right here, inside the constructor
    // of Manager.
    Manager m(world, {PreloadTemplate{fx.pooled, 3}});
    const Pool& pool = m.PoolOf(fx);
    ASSERT_EQ(m.container.Node().ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const SceneObject& parked = m.container.Node().Child(i).GetSceneObject();
        EXPECT_EQ(parked.GetName(), "Fx_" + std::to_string(i));
        EXPECT_FALSE(parked.activeSelf());
        // Preloaded instances are parked as free, so the pool holds three free objects and no used
        // one.
        EXPECT_FALSE(parked.GetComponent<PooledObject>()->Used());
    }
    EXPECT_EQ(pool.totalObjectsCount, 3);
    EXPECT_EQ(pool.freeObjects.size(), 3u);
    EXPECT_THAT(pool.usedObjets, IsEmpty());

    const Ref<PooledObject> o = PoolsManager::InstantiateTemplate(fx.pooled, nullptr);
    // Free objects are taken from the front, so the oldest parked instance goes out first.
    EXPECT_EQ(o->GetSceneObject().GetName(), "Fx_0");
    EXPECT_EQ(pool.totalObjectsCount, 3) << "no new clone";
    EXPECT_EQ(pool.freeObjects.size(), 2u);
    // The object leaves the container even though no parent was requested: three parked minus one
    // gives two.
    EXPECT_EQ(m.container.Node().ChildCount(), 2u);
}

TEST(PoolsManager, ReleasingTheSameObjectTwiceWarnsOnceAndLeavesThePoolUnchanged) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    const Ref<PooledObject> o =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    PoolsManager::ReleaseObject(o->GetSceneObject());
    // Removes the OnReset and the legitimate OnRelease, so a notification from the second release
    // would stand alone.
    Journal().clear();
    PoolsManager::ReleaseObject(o->GetSceneObject());

    // The log was not cleared in between, so this also shows that the first release was silent.
    EXPECT_THAT(world.log().Lines(),
                ElementsAre(LogLine{LogLevel::Warning, "Releasing a non used object", "Fx_0"}));
    // The object is listed once. A second entry would let two later requests receive the same
    // object.
    EXPECT_THAT(m.PoolOf(fx).freeObjects, ElementsAre(o));
    EXPECT_THAT(Journal(), IsEmpty()) << "no second OnRelease";
}

TEST(PoolsManager, ReleasingAUsedObjectOfNoKnownPoolWarnsAndLeavesItWhereItIs) {
    test::TestWorld world;
    Manager m(world);
    SceneObject& level = world.Create("Level");
    SceneObject& stray = world.Create("Stray", &level.Node());
    const Ref<PooledObject> o = stray.AddComponent<PooledObject>();
    // Marks the object as used under an id for which the manager has no pool.
    o->AddToPool(-42);
    PoolsManager::ReleaseObject(stray);
    EXPECT_THAT(world.log().Lines(),
                ElementsAre(LogLine{LogLevel::Warning, "Releasing used object but no pool found", "Stray"}));
    // A release that finds no pool changes nothing: the object stays active, in place and in use.
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(stray.Node().Parent(), &level.Node());
    EXPECT_TRUE(o->Used());
    o->RemoveFromPool(); // silent at teardown
}

TEST(PoolsManager, ReleaseAllPooledChildrenReleasesInactiveDescendantsAndSkipsUnusedOnes) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    SceneObject& level = world.Create("Level");
    const Ref<PooledObject> active =
        PoolsManager::InstantiateTemplate(fx.pooled, &level.Node(), {}, Quat::Identity(), true);
    // Parented to the other instance, so it sits two levels below the level and is switched off as
    // well. Releasing its parent moves that parent away, yet both must end directly under the
    // container.
    const Ref<PooledObject> inactive = PoolsManager::InstantiateTemplate(fx.pooled, &active->Node());
    const Ref<PooledObject> unused = PoolsManager::InstantiateTemplate(fx.pooled, &level.Node());
    PoolsManager::ReleaseObject(unused->GetSceneObject());
    unused->Node().SetParent(&level.Node(), false); // free, yet under the level
    SceneObject& loose = world.Create("Loose", &level.Node());
    // Never added to a pool, so its release takes the path of an ordinary object and destroys it.
    const Ref<PooledObject> unmanaged = loose.AddComponent<PooledObject>();
    Journal().clear();

    PoolsManager::ReleaseAllPooledChildren(level.Node());
    EXPECT_FALSE(active->Used());
    EXPECT_FALSE(inactive->Used());
    EXPECT_EQ(active->Node().Parent(), &m.container.Node());
    EXPECT_EQ(inactive->Node().Parent(), &m.container.Node());
    // Parents come before children, so Fx_0 is released ahead of the Fx_1 that hangs under it.
    EXPECT_THAT(Journal(), ElementsAre("Fx_0.OnRelease", "Fx_1.OnRelease")) << "Fx_2 is skipped";
    EXPECT_THAT(world.log().Lines(), IsEmpty());
    world.Frame();
    EXPECT_FALSE(unmanaged.alive()) << "an unmanaged PooledObject is destroyed";
    EXPECT_TRUE(unused.alive());
}

TEST(PoolsManager, AfterClearDestroyingTheFormerInstancesIsSilentAndNumberingRestarts) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    const Ref<PooledObject> parked =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    const Ref<PooledObject> used =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    // Leaves one free and one used instance, so Clear has to deal with both lists.
    PoolsManager::ReleaseObject(parked->GetSceneObject());

    m.pools->Clear();
    // The ids are reset at once, while the objects themselves last until the end of the frame.
    EXPECT_EQ(parked->PoolId(), -1);
    EXPECT_EQ(used->PoolId(), -1);
    world.Frame();
    EXPECT_FALSE(parked.alive());
    EXPECT_FALSE(used.alive());
    // Directly destroying a parked instance that has run logs a warning; going through Clear must
    // not.
    EXPECT_THAT(world.log().Lines(), IsEmpty());
    const Pool& pool = m.PoolOf(fx);
    EXPECT_EQ(pool.totalObjectsCount, 0);
    EXPECT_THAT(pool.freeObjects, IsEmpty());
    EXPECT_THAT(pool.usedObjets, IsEmpty());

    // The count is back at zero, so the first new clone is called "Fx_0" again.
    const Ref<PooledObject> next = PoolsManager::InstantiateTemplate(fx.pooled, nullptr);
    EXPECT_EQ(next->GetSceneObject().GetName(), "Fx_0");
    EXPECT_EQ(m.pools->pools.size(), 1u) << "the pool entry is kept";
}

TEST(PoolsManager, DestroyingTheManagerClearsItsPoolsSilently) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    const Ref<PooledObject> o =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    // Destroys the manager while an instance is in use; that instance has to go with it.
    Scene::Destroy(m.pools->GetSceneObject());
    world.Frame();
    EXPECT_FALSE(o.alive());
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(PoolsManager, WithoutAManagerAPooledTemplateWarnsAndIsClonedPlainlyThenDestroyedOnRelease) {
    test::TestWorld world;
    // The test has meaning only if no manager is left from elsewhere.
    ASSERT_FALSE(PoolsManager::Instance().alive());
    FxTemplate fx;
    const Ref<PooledObject> o = PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {0, 1, 0}, kTurn, true);
    EXPECT_THAT(
        Warnings(world),
        ElementsAre("Trying to instantiate a pooled object whereas ther is no PoolsManager in the scene"));
    // The plain clone suffix shows that no pool numbered it.
    EXPECT_EQ(o->GetSceneObject().GetName(), "Fx(Clone)");
    EXPECT_EQ(o->PoolId(), -1);
    // An object outside a pool counts as used, so releasing it below does not warn about an unused
    // object.
    EXPECT_TRUE(o->Used());
    EXPECT_EQ(o->Node().LocalPosition(), (Vec3{0, 1, 0}));

    // The warning about the absent manager was expected; from here on the log must stay empty.
    world.log().Clear();
    PoolsManager::ReleaseObject(o->GetSceneObject());
    world.Frame();
    EXPECT_FALSE(o.alive());
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

// Left to the implementer: the pool keeps dead entries but never hands them out (Pool.h).
TEST(PoolsManager, AnInstanceDestroyedDirectlyWarnsAndIsNeverHandedOutAgain) {
    test::TestWorld world;
    FxTemplate fx;
    Manager m(world, {PreloadTemplate{fx.pooled, 1}});
    const Ref<PooledObject> preloaded = m.PoolOf(fx).freeObjects.front();
    // Destroys Fx_0 behind the pool's back, which leaves a dead entry in the list of free objects.
    Scene::Destroy(preloaded->GetSceneObject()); // parked, never activated
    world.Frame();
    const Ref<PooledObject> a =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    // The dead entry is passed over, but it still counts in the total of 1, so the new clone
    // becomes "Fx_1".
    EXPECT_EQ(a->GetSceneObject().GetName(), "Fx_1");

    PoolsManager::ReleaseObject(a->GetSceneObject());
    Scene::Destroy(a->GetSceneObject()); // parked after having run
    world.Frame();
    const std::string warning =
        "Pooled object Fx_1destroyed whereas not ready. You should not destroy a pooled , but "
        "use the PoolsManager";
    // Two parked instances were destroyed but only Fx_1 warns, since Fx_0 was never activated.
    EXPECT_THAT(Warnings(world), ElementsAre(warning));
    const Ref<PooledObject> b =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    // Two clones have been made by now, both dead, so the number moves on to 2 and no old name
    // returns.
    EXPECT_EQ(b->GetSceneObject().GetName(), "Fx_2");
    EXPECT_THAT(m.PoolOf(fx).freeObjects, IsEmpty());

    Scene::Destroy(b->GetSceneObject()); // in use
    world.Frame();
    const Ref<PooledObject> c = PoolsManager::InstantiateTemplate(fx.pooled, nullptr);
    EXPECT_EQ(c->GetSceneObject().GetName(), "Fx_3");
    // The request that made Fx_3 also removed the entry of the destroyed Fx_2.
    EXPECT_THAT(m.PoolOf(fx).usedObjets, ElementsAre(c)) << "the dead entry is dropped";
    EXPECT_THAT(world.log().Texts(LogLevel::Exception), IsEmpty());
}

TEST(PoolsManager, DelayReleaseObjectReleasesAfterTheDelayAndIgnoresAnObjectDestroyedMeanwhile) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    const Ref<PooledObject> kept =
        PoolsManager::InstantiateTemplate(fx.pooled, nullptr, {}, Quat::Identity(), true);
    SceneObject& doomed = world.Create("Doomed");
    SceneObject& host = world.Create("Host");
    // A routine needs a component to run on; this one does nothing else.
    const Ref<Crate> starter = host.AddComponent<Crate>();
    starter->StartRoutine(PoolsManager::DelayReleaseObject(Ref<SceneObject>(kept->GetSceneObject()), 0.5f));
    // Passed as a Ref, so the routine can tell after its delay that the object is gone.
    starter->StartRoutine(PoolsManager::DelayReleaseObject(Ref<SceneObject>(doomed), 0.5f));
    Scene::Destroy(doomed);

    // 0.4 s is still short of the 0.5 s delay. The next 0.2 s bring the total to 0.6 s and past
    // it.
    world.RunFor(0.4f);
    EXPECT_TRUE(kept->Used());
    world.RunFor(0.2f);
    EXPECT_FALSE(kept->Used());
    EXPECT_EQ(kept->Node().Parent(), &m.container.Node());
    // The routine for the destroyed object must end without a warning or an exception.
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(PoolsManager, SaveCurrentToPreloadingListsEveryPoolWithItsCountInCreationOrder) {
    test::TestWorld world;
    Manager m(world);
    FxTemplate fx;
    FxTemplate spark;
    spark.root->SetName("Spark");
    // Spark is requested first although fx is declared first, so the order checked below can only
    // come from the creation of the pools.
    PoolsManager::InstantiateTemplate(spark.pooled, nullptr);
    PoolsManager::InstantiateTemplate(fx.pooled, nullptr);
    PoolsManager::InstantiateTemplate(fx.pooled, nullptr);

    m.pools->SaveCurrentToPreloading();
    ASSERT_EQ(m.pools->preloadTemplates.size(), 2u);
    EXPECT_EQ(m.pools->preloadTemplates[0].template_, spark.pooled);
    // The saved count is the number of clones made: one request without a release for Spark, two
    // for Fx.
    EXPECT_EQ(m.pools->preloadTemplates[0].preloadCount, 1);
    EXPECT_EQ(m.pools->preloadTemplates[1].template_, fx.pooled);
    EXPECT_EQ(m.pools->preloadTemplates[1].preloadCount, 2);
}
