/*
 * Checks the four component lookups of ComponentsUtils against one small object tree that each
 * test builds anew in its own TestWorld. The tree places Wanted components above, below and beside
 * the Seeker, so the component a lookup returns tells which direction it searched. The forms that
 * fill a reference are also given one that is already set, alive or destroyed, to show when they
 * keep it and when they search again. Building the tree comes first in each test, since the
 * expected results are references held by it.
 */
#include "toolkit/core/ComponentsUtils.h"

#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfoImpl.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using Toolkit::ComponentsUtils;

namespace {

// What is looked for, and what looks.
class Wanted : public Component {
    RF_OBJECT(Wanted)
};
RF_OBJECT_IMPL(Wanted)

class Seeker : public Component {
    RF_OBJECT(Seeker)
};
RF_OBJECT_IMPL(Seeker)

// Top(Wanted) / Middle(Seeker) / { Off (inactive, Wanted), Deep / Leaf(Wanted) }, and Elsewhere(Wanted).
struct Tree {
    // The initialisers run in the order the members are declared, so a parent must be declared
    // before its children. Off is created before Deep so that a depth-first walk from Middle meets
    // the inactive object first.
    explicit Tree(test::TestWorld& world)
        : top(world.Create("Top")), middle(world.Create("Middle", &top.Node())),
          off(world.Create("Off", &middle.Node())), deep(world.Create("Deep", &middle.Node())),
          leaf(world.Create("Leaf", &deep.Node())), elsewhere(world.Create("Elsewhere")) {
        topWanted = top.AddComponent<Wanted>();
        seeker = middle.AddComponent<Seeker>();
        offWanted = off.AddComponent<Wanted>();
        off.SetActive(false);
        leafWanted = leaf.AddComponent<Wanted>();
        elsewhereWanted = elsewhere.AddComponent<Wanted>();
    }

    SceneObject& top;
    SceneObject& middle;
    SceneObject& off;
    SceneObject& deep;
    SceneObject& leaf;
    SceneObject& elsewhere;
    Ref<Wanted> topWanted, offWanted, leafWanted, elsewhereWanted;
    Ref<Seeker> seeker;
};

// Gives a reference that is still set but whose component is gone. The frame after Destroy lets
// the destruction take effect before the reference is handed back.
Ref<Wanted> DestroyedWanted(test::TestWorld& world) {
    const Ref<Wanted> w = world.CreateWith<Wanted>("Gone");
    Scene::Destroy(w->GetSceneObject());
    world.Frame();
    return w;
}

} // namespace

TEST(ComponentsUtils, TheValueFormLooksOnTheOwnObjectOnly) {
    test::TestWorld world;
    Tree t(world);
    EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Seeker>(*t.seeker), t.seeker);
    // Middle has no Wanted of its own, though Top above it and Leaf below it do, so an empty
    // result rules out a wider search.
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponent<Wanted>(*t.seeker).IsSet());
    EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Wanted>(*t.leafWanted), t.leafWanted);
}

TEST(ComponentsUtils, TheByReferenceFormKeepsALiveCacheAndSearchesAgainForADestroyedOne) {
    test::TestWorld world;
    Tree t(world);
    // The cache points outside Top on purpose: a fresh search from Top would give topWanted, so
    // the two outcomes can be told apart.
    Ref<Wanted> cached = t.elsewhereWanted;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(*t.topWanted, cached));
    EXPECT_EQ(cached, t.elsewhereWanted) << "a live cache is not searched again";

    cached = DestroyedWanted(world);
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(*t.topWanted, cached));
    EXPECT_EQ(cached, t.topWanted);
}

TEST(ComponentsUtils, TheChildrenFormSearchesDepthFirstOverActiveObjectsOnly) {
    test::TestWorld world;
    Tree t(world);
    Ref<Wanted> found;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*t.seeker, found));
    EXPECT_EQ(found, t.leafWanted) << "Off comes first but is inactive";
}

TEST(ComponentsUtils, TheAncestorFormSearchesTheOwnObjectThenItsAncestors) {
    test::TestWorld world;
    Tree t(world);
    Ref<Wanted> found;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*t.seeker, found));
    EXPECT_EQ(found, t.topWanted);
    Ref<Wanted> own;
    // Leaf and Top both carry a Wanted, so getting Leaf's own shows that the search starts at the
    // object itself.
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*t.leafWanted, own));
    EXPECT_EQ(own, t.leafWanted);
}

TEST(ComponentsUtils, TheChildrenAndAncestorFormsKeepASetReferenceEvenWhenItIsDestroyed) {
    test::TestWorld world;
    Tree t(world);
    const Ref<Wanted> gone = DestroyedWanted(world);
    Ref<Wanted> inChildren = gone;
    Ref<Wanted> inParent = gone;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(*t.seeker, inChildren));
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(*t.seeker, inParent));
    EXPECT_EQ(inChildren, gone);
    EXPECT_EQ(inParent, gone);
    // The reference counts as found because it is set, not because it is alive, so a caller of
    // these two forms still has to check alive().
    EXPECT_FALSE(inChildren.alive());
}

TEST(ComponentsUtils, ASearchThatFindsNothingLeavesTheReferenceEmptyAndReturnsFalse) {
    test::TestWorld world;
    Tree t(world);
    Ref<Seeker> own, below, above;
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponent(*t.topWanted, own));
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInChildren(*t.leafWanted, below));
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInParent(*t.elsewhereWanted, above));
    EXPECT_FALSE(own.IsSet());
    EXPECT_FALSE(below.IsSet());
    EXPECT_FALSE(above.IsSet());
    // A failed search is reported through the return value alone and writes nothing to the log.
    EXPECT_TRUE(world.log().Lines().empty());
}
