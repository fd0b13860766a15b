/*
 * Loads folders of JSON fixtures through an AssetDatabase and checks what comes out. Each test
 * makes its own TestWorld, points its content at the good or the bad fixture folder, then loads
 * assets by their path without the extension. Good content is compared value by value with what
 * the fixtures hold, so a fixture and its expectations have to change together. Bad content is
 * judged by the ContentError it raises: its file, its JSON path and its problem text.
 */
#include "platform/assets/AssetDatabase.h"

#include "platform/scene/Scene.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using test::Probe;
using test::ProbeDef;

namespace {
// Ends in a slash because the tests append a folder name straight to it.
const std::string kFixtures = "tests/platform/assets/fixtures/";
}

TEST(AssetDatabase, LoadsNestedTemplatesWithPlacementOverridesAndReferences) {
    test::TestWorld world;
    AssetDatabase& db = world.Content(kFixtures + "good");
    db.LoadAll();
    SceneObject& tree = db.LoadTemplate("templates/Tree");
    EXPECT_FALSE(tree.InWorld());

    SceneObject* north = tree.FindChild("North");
    SceneObject* south = tree.FindChild("South");
    // An ASSERT, not an EXPECT: both pointers are dereferenced from here on, so a missing child
    // has to end the test.
    ASSERT_TRUE(north && south);
    const Ref<Probe> root = tree.GetComponent<Probe>();
    const Ref<Probe> n = north->GetComponent<Probe>();
    const Ref<Probe> s = south->GetComponent<Probe>();
    EXPECT_EQ(tree.Node().LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(north->Node().LocalPosition(), (Vec3{0, 0, 5}));
    EXPECT_EQ(root->range, (Vec2{1, 3}));
    EXPECT_EQ(root->offset, (Vec3{1, 2, 3}));
    ASSERT_EQ(root->peers.size(), 2u);
    EXPECT_EQ(root->peers[0], n);
    EXPECT_EQ(root->peers[1], s) << "an object stands for its first component of the field's type";
    EXPECT_EQ(root->record.count, 4);
    EXPECT_EQ(root->record.target, Ref<SceneObject>(*north->FindChild("Tip")));
    EXPECT_EQ(root->records[0].count, 5);
    EXPECT_EQ(root->records[1].count, 1) << "members left out keep their defaults";
    EXPECT_EQ(root->def->label, "tuning");
    // Above 4294967295, the largest unsigned 32-bit value, so it survives only if reader and field
    // both keep 64 bits.
    EXPECT_EQ(root->def->big, 5000000000);

    // The nested instances are clones of Leaf, their own references remapped into the instance.
    EXPECT_EQ(n->number, 1);
    // The probe refers to itself: after cloning it must point at the copy under North, not back at
    // the probe inside Leaf.
    EXPECT_EQ(n->peer, n);
    EXPECT_EQ(n->other, Ref<SceneObject>(*north->FindChild("Tip")));
    EXPECT_EQ(n->mood, test::ProbeMood::Busy);
    EXPECT_EQ(n->tint, (Colour{1, 128.0f / 255.0f, 0, 1}));
    EXPECT_EQ(n->turn, Quat::Euler(0, 90, 0));
    EXPECT_FLOAT_EQ(n->curve.Evaluate(1), 2);
    EXPECT_FALSE(north->FindChild("Tip")->activeSelf());
    // Overrides of the second instance.
    EXPECT_EQ(s->number, 2);
    EXPECT_FALSE(s->enabled());
    // North lies outside the South instance, so this path could not be found if the search began
    // at the instance's own root.
    EXPECT_EQ(s->other, Ref<SceneObject>(*north)) << "'#' paths in overrides start at the file's root";
    // The same child is inactive under North, so an override in one instance must leave the other
    // alone.
    EXPECT_TRUE(south->FindChild("Tip")->activeSelf());

    const Ref<ProbeDef> def = db.Get<ProbeDef>("defs/Tuning");
    // Equal only if loading Leaf here gives the very object the def was linked to, not a second
    // copy.
    EXPECT_EQ(def->template_, db.LoadTemplate("templates/Leaf").GetComponent<Probe>());
    EXPECT_EQ(def->GetName(), "defs/Tuning");
}

TEST(AssetDatabase, LoadsASceneIntoTheWorldWhereItComesToLife) {
    test::TestWorld world;
    AssetDatabase& db = world.Content(kFixtures + "good");
    SceneObject& demo = db.LoadScene("scenes/Demo", world.scene());
    EXPECT_TRUE(demo.InWorld());
    const Ref<Probe> p = demo.GetComponent<Probe>();
    EXPECT_EQ(p->peer, demo.FindChild("Forest")->GetComponent<Probe>());
    EXPECT_EQ(p->def, db.Get<ProbeDef>("defs/Tuning"));
    // Checked before the first Frame, so Awake has to run during LoadScene itself.
    EXPECT_THAT(test::Journal(), ::testing::Contains("Demo.Awake"));
    world.Frame();
    EXPECT_EQ(p->updates, 1);
    // The frame that updated the placed probe once must not have run the template's probe, which
    // stays outside the world.
    EXPECT_EQ(db.LoadTemplate("templates/Tree").GetComponent<Probe>()->updates, 0);
}

TEST(AssetDatabase, ReportsBadContentWithTheFileTheJsonPathAndTheProblem) {
    // Each problem is only the beginning of the expected text, so a case can leave out the detail
    // that follows, as MissingAsset does after its open bracket. The misspelt "nubmer" is
    // deliberate: it is the unknown field.
    const struct {
        const char* asset;
        const char* path;
        const char* problem;
    } cases[] = {
        {"templates/UnknownField", "/children/0/components/0/nubmer", "unknown field \"nubmer\" of Probe"},
        {"templates/Dangling", "/components/0/records/1/target",
         "dangling reference \"#Nowhere\": no object at that path"},
        {"templates/UnknownComponent", "/components/0/type", "unknown component type \"Teleporter\""},
        {"templates/WrongType", "/components/0/number", "expected an integer, got a string"},
        {"templates/MissingAsset", "/children/0/instance", "\"@templates/Ghost\": no such asset ("},
        {"templates/WrongTarget", "/components/0/peer", "\"#Empty\" is not a Probe"},
        {"templates/Malformed", "/", "malformed JSON: "},
        {"templates/SelfInstance", "/children/0/instance", "\"@templates/SelfInstance\" instances itself"},
        {"defs/BadEnum", "/label", "expected a string, got a number"},
    };
    test::TestWorld world;
    AssetDatabase& db = world.Content(kFixtures + "bad");
    // All cases share one database, so a load that fails must not disturb the next one, and the
    // count after the loop covers them all.
    for (const auto& c : cases) {
        try {
            db.Load(c.asset);
            // Reached only when Load did not throw. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << c.asset << " loaded";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.File(), ::testing::EndsWith(kFixtures + "bad/" + c.asset + ".json"));
            // An error about the document as a whole may carry an empty path; the table writes
            // that as "/".
            EXPECT_EQ(e.JsonPath().empty() ? "/" : e.JsonPath(), c.path) << c.asset;
            EXPECT_THAT(e.Problem(), ::testing::StartsWith(c.problem)) << c.asset;
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.asset)) << "one line names the file";
        }
    }
    EXPECT_EQ(db.LoadedCount(), 0u) << "nothing half-loaded stays behind";
}

TEST(AssetDatabase, RefusesAssetPathsThatLeaveTheContentFolder) {
    test::TestWorld world;
    AssetDatabase& db = world.Content(kFixtures + "good");
    EXPECT_THROW(db.Load("../bad/templates/Dangling"), ContentError);
}
