/*
 * Checks cloning, and the references, searches and parenting that cloning relies on. A fixture
 * builds a detached template whose references point both inside and outside its tree;
 * instantiating it must redirect the inside ones to the clone and leave the outside ones alone.
 * Further tests cover references to destroyed objects, the order and scope of component lookups,
 * and what a node keeps when its parent changes. The hooks that clones run are read from the
 * Journal.
 */
#include "platform/scene/Scene.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using test::Journal;
using test::Probe;

namespace {

// Root(Probe) with children Body(Probe) and Body/Hand; references point inside and outside.
struct TemplateFixture {
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("Runner");
    // Not part of the root's tree, so references to it must come through cloning unchanged.
    SceneObject outside{"Outside"};
    Ref<Probe> rootProbe;
    Ref<Probe> bodyProbe;

    TemplateFixture() {
        rootProbe = root->AddComponent<Probe>();
        auto body = std::make_unique<SceneObject>("Body");
        body->Node().SetLocalPosition({0, 1, 0});
        bodyProbe = body->AddComponent<Probe>();
        auto hand = std::make_unique<SceneObject>("Hand");
        // Gives the tree one inactive object, so that a clone can be seen to keep the flag.
        hand->SetActive(false);
        // Taken before the move below empties the pointer; the object itself stays where it is on
        // the heap.
        SceneObject& handRef = *hand;
        // The tree is joined from the bottom up, because each adoption takes the owning pointer
        // and leaves it empty.
        body->AdoptDetached(std::move(hand));
        root->AdoptDetached(std::move(body));

        rootProbe->number = 7;
        rootProbe->label = "runner";
        rootProbe->peer = bodyProbe;
        rootProbe->other = Ref<SceneObject>(outside);
        // The list holds a child's component and the owner itself, so remapping has to work per
        // element and for a reference to self.
        rootProbe->peers = {bodyProbe, rootProbe};
        rootProbe->record.target = Ref<SceneObject>(handRef);
        // One outside and one inside target in the same list of records: a clone must keep the
        // first and redirect the second.
        rootProbe->records = {{2, Ref<SceneObject>(outside)}, {3, Ref<SceneObject>(handRef)}};
        bodyProbe->peer = rootProbe;
        bodyProbe->SetEnabled(false);
        // A value no fresh clone would have, so a copied counter shows up as 99 instead of 0. It
        // also shows whether the template itself ever ran.
        rootProbe->updates = 99;
        // Comes last, when the tree is joined and the hand's inactive flag is set.
        root->RecomputeActiveFlags();
    }
};

} // namespace

TEST(Instantiate, TwiceRemapsInternalReferencesAndKeepsExternalOnes) {
    test::TestWorld world;
    TemplateFixture t;
    SceneObject& parent = world.Create("Level");
    parent.Node().SetLocalPosition({10, 0, 0});

    SceneObject& a = Scene::Instantiate(*t.root, &parent.Node());
    SceneObject& b = Scene::Instantiate(*t.root, &parent.Node());
    // Both clones get the same checks, so a second run that reused the first one's mapping would
    // fail here.
    for (SceneObject* clone : {&a, &b}) {
        const Ref<Probe> p = clone->GetComponent<Probe>();
        SceneObject* body = clone->FindChild("Body");
        SceneObject* hand = clone->FindChild("Body/Hand");
        ASSERT_TRUE(body && hand);
        EXPECT_EQ(clone->GetName(), "Runner(Clone)");
        EXPECT_EQ(p->number, 7);
        EXPECT_EQ(p->label, "runner");
        EXPECT_EQ(p->updates, 0) << "runtime state is not cloned";
        EXPECT_EQ(p->peer, body->GetComponent<Probe>());
        EXPECT_EQ(p->peers[0], body->GetComponent<Probe>());
        EXPECT_EQ(p->peers[1], p);
        EXPECT_EQ(p->other, Ref<SceneObject>(t.outside));
        EXPECT_EQ(p->record.target, Ref<SceneObject>(*hand));
        EXPECT_EQ(p->records[0].target, Ref<SceneObject>(t.outside));
        EXPECT_EQ(p->records[1].target, Ref<SceneObject>(*hand));
        EXPECT_EQ(body->GetComponent<Probe>()->peer, p);
        EXPECT_FALSE(body->GetComponent<Probe>()->enabled());
        EXPECT_FALSE(hand->activeSelf());
        // The template's local {0, 1, 0} under a parent at {10, 0, 0} gives {10, 1, 0}.
        EXPECT_EQ(body->Node().Position(), (Vec3{10, 1, 0}));
    }
    // Each clone points to its own body, not to one shared between them.
    EXPECT_NE(a.GetComponent<Probe>()->peer, b.GetComponent<Probe>()->peer);
    EXPECT_EQ(t.rootProbe->peer, t.bodyProbe) << "the template is untouched";
}

TEST(Instantiate, AnActiveCloneAwakesBeforeInstantiateReturnsAndTheTemplateNeverRuns) {
    test::TestWorld world;
    TemplateFixture t;
    Scene::Instantiate(*t.root);
    // Body's probe is disabled, so it awakes without OnEnable, and the hand has no probe. No frame
    // has run yet, so these lines come from Instantiate itself.
    EXPECT_THAT(Journal(),
                ::testing::ElementsAre("Runner(Clone).Awake", "Runner(Clone).OnEnable", "Body.Awake"));
    world.Frame();
    EXPECT_EQ(t.rootProbe->updates, 99);
}

TEST(Instantiate, AnInstantiatedComponentIsTheCloneOfTheOriginalOne) {
    test::TestWorld world;
    TemplateFixture t;
    // Passing a component clones the object it sits on with its subtree, and returns the matching
    // component of the copy.
    const Ref<Probe> body = Scene::Instantiate(*t.bodyProbe);
    ASSERT_TRUE(body.alive());
    EXPECT_EQ(body->GetName(), "Body(Clone)");
    EXPECT_EQ(body->peer, t.rootProbe) << "the root was outside the cloned subtree";
}

TEST(Ref, IsDeadOnceItsObjectIsDestroyedAndThrowsInsteadOfTouchingIt) {
    test::TestWorld world;
    SceneObject& o = world.Create("Gone");
    const Ref<Probe> p = o.AddComponent<Probe>();
    const Ref<SceneObject> obj(o);
    const Ref<Probe> copy = p;
    Scene::DestroyImmediate(o);
    // Checks the original and a copy, since neither may depend on the other to learn of the
    // destruction.
    for (const Ref<Probe>& r : {p, copy}) {
        EXPECT_FALSE(r.alive());
        // IsSet stays true for a dead reference, which tells it apart from one that was never
        // assigned; alive and the bool test are both false.
        EXPECT_TRUE(r.IsSet());
        EXPECT_FALSE(r);
        EXPECT_EQ(r.TryGet(), nullptr);
        // The arrow operator throws before the member is read.
        EXPECT_THROW((void)r->number, DeadReferenceError);
    }
    EXPECT_FALSE(obj.alive());
    // A new object in the same table slot does not revive old refs.
    SceneObject& next = world.Create("Next");
    EXPECT_FALSE(obj.alive());
    EXPECT_TRUE(Ref<SceneObject>(next).alive());
}

TEST(Lookups, SearchTheObjectItsDescendantsDepthFirstAndItsAncestors) {
    test::TestWorld world;
    SceneObject& root = world.Create("Root");
    SceneObject& a = world.Create("A", &root.Node());
    SceneObject& a1 = world.Create("A1", &a.Node());
    SceneObject& b = world.Create("B", &root.Node());
    const Ref<Probe> pa1 = a1.AddComponent<Probe>();
    const Ref<Probe> pb = b.AddComponent<Probe>();
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), pa1) << "depth first: A1 before B";
    // Takes A1 out of the default search as well, because it is inactive through its parent.
    // Passing true brings inactive objects back into the search.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), pb);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), pa1);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    // The upward search begins at the object itself. A has no probe and neither has Root, so the
    // next search gives an unset Ref.
    EXPECT_EQ(a1.GetComponentInParent<Probe>(), pa1);
    EXPECT_FALSE(a.GetComponentInParent<Probe>().IsSet());
    EXPECT_EQ(a1.GetInstanceID() == b.GetInstanceID(), false);
}

TEST(SceneNode, ReparentingKeepsWorldPlacementOrLocalValues) {
    test::TestWorld world;
    SceneObject& p = world.Create("P");
    p.Node().SetLocalPosition({5, 0, 0});
    p.Node().SetLocalRotation(Quat::Euler(0, 90, 0));
    SceneObject& c = world.Create("C");
    c.Node().SetLocalPosition({1, 2, 3});

    // True keeps the world position, so the local values change to make up for the parent's move
    // and turn.
    c.Node().SetParent(&p.Node(), true);
    EXPECT_EQ(c.Node().Position(), (Vec3{1, 2, 3}));
    // Detaching with true makes the local values equal the world ones again, {1, 2, 3}, which the
    // next call then keeps as they are.
    c.Node().SetParent(nullptr, true);
    c.Node().SetParent(&p.Node(), false);
    EXPECT_EQ(c.Node().LocalPosition(), (Vec3{1, 2, 3}));
    // The quarter turn takes {1, 2, 3} to {3, 2, -1}, and the parent's 5 on x makes it {8, 2, -1}.
    EXPECT_EQ(c.Node().Position(), (Vec3{5 + 3, 2, -1})) << "rotated 90 degrees about up";
    p.Node().SetPosition({0, 0, 0});
    EXPECT_EQ(c.Node().Position(), (Vec3{3, 2, -1})) << "children follow a moved parent";
}
