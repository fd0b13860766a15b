/*
 * Exercises a component that fills its own node with a clone of a template, once when it is
 * created and again on every Spawn. Templates are owned by unique_ptr outside the world, and
 * spawners hold only references to them, so each test keeps its templates in locals. MakeSpawner
 * sets the template before activation fires the creation hook. Manager supplies the pools that
 * take back pooled children, and must exist before a pooled template is instantiated. Pooled
 * children leave within the call, while the others are checked only after a frame.
 */
#include "toolkit/Pooling/TemplateSpawner.h"

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Pooling/GenericTemplateSpawner.h"
#include "toolkit/Pooling/PoolsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace Toolkit::Pooling;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Gem : public Component {
    RF_OBJECT(Gem)
};
RF_OBJECT_IMPL(Gem)

// The generic spawner over a component type, counting its OnSpawned calls.
class GemSpawner : public GenericTemplateSpawner<Gem> {
    RF_OBJECT(GemSpawner)
public:
    int spawned = 0;
    void OnSpawned() override { ++spawned; }
};
RF_OBJECT_IMPL(GemSpawner)

// A template root outside the world, optionally pooled, placed and scaled off the defaults.
std::unique_ptr<SceneObject> MakeTemplate(const std::string& name, bool pooled) {
    auto root = std::make_unique<SceneObject>(name);
    if (pooled) root->AddComponent<PooledObject>();
    // The pose differs from the identity in position, rotation and scale, so a clone that kept any
    // part of it would fail the origin checks.
    root->Node().SetLocalPosition({3, 3, 3});
    root->Node().SetLocalRotation(Quat::Euler(0, 45, 0));
    root->Node().SetLocalScale({2, 2, 2});
    return root;
}

// A spawner of `tmpl` on a new object under parent, its template wired before its creation hook.
template <class S, class T>
Ref<S> MakeSpawner(test::TestWorld& world, const std::string& name, Ref<T> tmpl,
                   SceneNode* parent = nullptr) {
    SceneObject& o = world.Create(name, parent);
    // Adding a component to an active object would run its creation hook at once, with template_
    // still unset. The hook waits until the object is activated below.
    o.SetActive(false);
    const Ref<S> s = o.AddComponent<S>();
    s->template_ = tmpl;
    // This runs the hook, so a spawner with a template already has its first instance when the
    // reference is returned.
    o.SetActive(true);
    return s;
}

// The container is where released pooled objects are parked. It is created in the initializer,
// before the manager that refers to it, and the manager is wired while inactive for the same
// reason as in MakeSpawner. The container lives in the world, so the world must outlive this
// struct.
struct Manager {
    SceneObject& container;
    Ref<PoolsManager> pools;
    explicit Manager(test::TestWorld& world) : container(world.Create("PoolsContainer")) {
        SceneObject& o = world.Create("Pools");
        o.SetActive(false);
        pools = o.AddComponent<PoolsManager>();
        pools->poolsContainer = Ref<SceneObject>(container);
        o.SetActive(true);
    }
};

// Names come back in child order, so an ElementsAre on them also fixes how many children there
// are.
std::vector<std::string> ChildNames(const SceneNode& node) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        names.push_back(node.Child(i).GetSceneObject().GetName());
    return names;
}

} // namespace

TEST(TemplateSpawner, SpawnsAnActiveChildAtTheOriginOnCreation) {
    test::TestWorld world;
    const auto hat = MakeTemplate("Hat", false);
    // The template is inactive, so the activeSelf check below shows that the spawner activates the
    // clone itself.
    hat->SetActive(false);
    const Ref<TemplateSpawner> s = MakeSpawner<TemplateSpawner>(world, "Head", Ref<SceneObject>(*hat));

    ASSERT_EQ(s->Node().ChildCount(), 1u);
    SceneObject& child = s->Node().Child(0).GetSceneObject();
    EXPECT_EQ(s->instance, Ref<SceneObject>(child));
    // An instance made without a pool has "(Clone)" after the template's name. Pooled ones are
    // numbered instead, as in "Gem_0" further down.
    EXPECT_EQ(child.GetName(), "Hat(Clone)");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(child.Node().LocalPosition(), Vec3::Zero());
    EXPECT_EQ(child.Node().LocalRotation(), Quat::Identity());
    EXPECT_EQ(child.Node().LocalScale(), Vec3::One());
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

TEST(TemplateSpawner, WithoutATemplateItDoesNothing) {
    test::TestWorld world;
    // The hook still runs here, with an empty reference, and must leave both the node and the
    // instance untouched.
    const Ref<TemplateSpawner> s = MakeSpawner<TemplateSpawner>(world, "Head", Ref<SceneObject>());
    EXPECT_EQ(s->Node().ChildCount(), 0u);
    EXPECT_FALSE(s->instance.IsSet());
}

TEST(TemplateSpawner, TheGenericFormSpawnsAComponentTemplateAndCallsOnSpawned) {
    test::TestWorld world;
    const auto gemTemplate = MakeTemplate("Gem", false);
    // The template is the component and not its object, so the instance is the Gem on the clone,
    // and its node is the one placed under the spawner.
    const Ref<Gem> gem = gemTemplate->AddComponent<Gem>();
    const Ref<GemSpawner> s = MakeSpawner<GemSpawner>(world, "Slot", gem);
    ASSERT_TRUE(s->instance.alive());
    EXPECT_EQ(s->instance->Node().Parent(), &s->Node());
    // This one call comes from the creation hook inside MakeSpawner. The explicit Spawn below adds
    // the second.
    EXPECT_EQ(s->spawned, 1);
    s->Spawn();
    EXPECT_EQ(s->spawned, 2);
}

TEST(TemplateSpawner, SpawnReleasesEveryChildItHasBeforeSpawningAFreshOne) {
    test::TestWorld world;
    Manager m(world);
    const auto hat = MakeTemplate("Hat", false);
    const auto gem = MakeTemplate("Gem", true);
    const Ref<TemplateSpawner> s = MakeSpawner<TemplateSpawner>(world, "Head", Ref<SceneObject>(*hat));
    // The node now gets three kinds of children: the spawner's own clone, an unrelated object and
    // a pooled gem. Spawn has to clear them all, not just the one held in instance.
    const Ref<SceneObject> first = s->instance;
    const Ref<SceneObject> junk(world.Create("Junk", &s->Node()));
    const Ref<SceneObject> pooled = PoolsManager::InstantiateTemplate(Ref<SceneObject>(*gem), &s->Node());

    s->Spawn();
    // Checked before any frame runs, because a pooled child must be back in the container by the
    // time Spawn returns.
    EXPECT_FALSE(pooled->GetComponent<PooledObject>()->Used()) << "pooled children go back to their pool";
    EXPECT_EQ(pooled->Node().Parent(), &m.container.Node());
    // Destroyed objects may last until the end of the frame, so the unpooled children and the
    // final child list are checked after it.
    world.Frame();
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(junk.alive());
    EXPECT_THAT(ChildNames(s->Node()), ElementsAre("Hat(Clone)"));
    EXPECT_NE(s->instance, first);
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

// Box (pooled) / Slot (TemplateSpawner of the pooled Gem): the spawner follows Box's pool.
TEST(TemplateSpawner, InsideAPooledObjectItDropsItsChildOnReleaseAndSpawnsAgainOnReuse) {
    test::TestWorld world;
    Manager m(world);
    const auto gem = MakeTemplate("Gem", true);
    const auto box = MakeTemplate("Box", true);
    auto slot = std::make_unique<SceneObject>("Slot");
    // The spawner is wired on the template, so every box cloned from it carries a slot that refers
    // to the same gem template.
    slot->AddComponent<TemplateSpawner>()->template_ = Ref<SceneObject>(*gem);
    // Ownership of the slot moves to the box and the local pointer is left empty. The cloned slot
    // is looked up by name later.
    box->AdoptDetached(std::move(slot));
    SceneObject& level = world.Create("Level");

    // Instantiating the box also creates the spawner inside it, so the gem has left its own pool
    // before this call returns.
    const Ref<SceneObject> b =
        PoolsManager::InstantiateTemplate(Ref<SceneObject>(*box), &level.Node(), {}, Quat::Identity(), true);
    SceneObject& boxSlot = *b->FindChild("Slot");
    ASSERT_EQ(boxSlot.Node().ChildCount(), 1u);
    // Held by reference because the gem moves out of the slot on release and could not be reached
    // through it afterwards.
    const Ref<SceneObject> g(boxSlot.Node().Child(0).GetSceneObject());
    EXPECT_EQ(g->GetName(), "Gem_0");
    EXPECT_TRUE(g->activeSelf());
    EXPECT_TRUE(g->GetComponent<PooledObject>()->Used());

    PoolsManager::ReleaseObject(*b);
    EXPECT_EQ(boxSlot.Node().ChildCount(), 0u);
    EXPECT_FALSE(g->GetComponent<PooledObject>()->Used());
    // The gem is parked in the container by itself. It does not stay below the parked box.
    EXPECT_EQ(g->Node().Parent(), &m.container.Node());

    const Ref<SceneObject> again =
        PoolsManager::InstantiateTemplate(Ref<SceneObject>(*box), &level.Node(), {}, Quat::Identity(), true);
    EXPECT_EQ(again, b);
    EXPECT_THAT(ChildNames(boxSlot.Node()), ElementsAre("Gem_0")) << "the parked gem is reused";
    EXPECT_TRUE(g->activeSelf());
    EXPECT_TRUE(g->GetComponent<PooledObject>()->Used());
    // The pool is found by the template's instance ID. A total of 1 after two spawns proves that
    // the second took the parked gem and created nothing.
    EXPECT_EQ(m.pools->GetPoolId(gem->GetInstanceID())->totalObjectsCount, 1);
    world.Frame();
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}

// Rig / { Arm (spawner of Hat, whose Plume spawns a Feather), Off (inactive spawner of Feather) }.
TEST(TemplateSpawner, RecursiveSpawnRespawnsTheSpawnersOfTheActiveSubtree) {
    test::TestWorld world;
    const auto feather = MakeTemplate("Feather", false);
    const auto hat = MakeTemplate("Hat", false);
    auto plume = std::make_unique<SceneObject>("Plume");
    // A spawner inside a spawned template: each clone of the hat brings a plume that spawns its
    // own feather, so one spawn on Arm builds two levels.
    plume->AddComponent<TemplateSpawner>()->template_ = Ref<SceneObject>(*feather);
    hat->AdoptDetached(std::move(plume));
    SceneObject& rig = world.Create("Rig");
    const Ref<TemplateSpawner> arm =
        MakeSpawner<TemplateSpawner>(world, "Arm", Ref<SceneObject>(*hat), &rig.Node());
    const Ref<TemplateSpawner> off =
        MakeSpawner<TemplateSpawner>(world, "Off", Ref<SceneObject>(*feather), &rig.Node());
    // Switched off only after its creation spawn, so there is a live feather whose survival can be
    // checked.
    off->GetSceneObject().SetActive(false);
    const Ref<SceneObject> hatBefore = arm->instance;
    const Ref<SceneObject> offBefore = off->instance;
    ASSERT_TRUE(hatBefore.alive());
    ASSERT_TRUE(offBefore.alive());

    TemplateSpawner::RecursiveSpawn(rig);
    // Lets the old hat disappear, since it could otherwise still be listed among Arm's children.
    world.Frame();
    EXPECT_FALSE(hatBefore.alive());
    ASSERT_TRUE(arm->instance.alive());
    EXPECT_THAT(ChildNames(arm->Node()), ElementsAre("Hat(Clone)"));
    const SceneObject* newPlume = arm->instance->FindChild("Plume");
    ASSERT_NE(newPlume, nullptr);
    // Exactly one feather: the new plume spawns while the hat is being cloned, and the recursive
    // walk must not leave a second one beside it.
    EXPECT_THAT(ChildNames(newPlume->Node()), ElementsAre("Feather(Clone)"));
    EXPECT_EQ(off->instance, offBefore) << "inactive objects are not visited";

    const Ref<SceneObject> hatThen = arm->instance;
    arm->RecursiveSpawn(); // the member form starts at the spawner's own object
    world.Frame();
    EXPECT_FALSE(hatThen.alive());
    EXPECT_THAT(ChildNames(arm->Node()), ElementsAre("Hat(Clone)"));
    EXPECT_THAT(world.log().Lines(), IsEmpty());
}
