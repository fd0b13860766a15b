/*
 * Checks that a changed content file is taken over by the assets already in memory, so that
 * references held elsewhere stay valid. The fixture writes a small folder and loads it; a test
 * then takes references, overwrites a file and calls Reload with its path relative to the folder.
 * The outcome is read from the result, from the held references and from the log. A rejected file
 * must leave the loaded asset as it was, and files that are not loaded assets are only reported.
 */
#include "platform/dev/ContentReloader.h"

#include "platform/assets/AssetDatabase.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using test::Probe;
using test::ProbeDef;
using testing::ElementsAre;

namespace {

// A small content folder written by the test: a definition pointing at a template, and a section
// that instances the template.
class ContentReloaderTest : public ::testing::Test {
protected:
    // The files have to be on disk before LoadAll reads them, which is why the database is a
    // pointer made in here. The log is cleared last so that tests can compare its full contents
    // with the lines of their own reload.
    ContentReloaderTest() {
        Write("defs/Tuning.json", R"({ "type": "ProbeDef", "label": "tuning", "speed": 2.5,
                                       "template": "@templates/Leaf" })");
        Write("templates/Leaf.json", LeafWith("Tip", 1));
        Write("sections/Yard.json",
              R"({ "name": "Yard", "children": [ { "instance": "@templates/Leaf" } ] })");
        Write("scenes/Game.json", R"({ "name": "Game" })");
        db = std::make_unique<AssetDatabase>(folder.path());
        db->LoadAll();
        world.log().Clear();
    }

    // The child's name goes in twice, as the child itself and as the target of "other".
    // LeafWith("Bud", 4) therefore moves the reference along with the child, and a reload has to
    // resolve it anew.
    static std::string LeafWith(const std::string& child, int number) {
        return R"({ "name": "Leaf", "components": [ { "type": "Probe", "number": )" + std::to_string(number) +
               R"(, "other": "#)" + child + R"(" } ], "children": [ { "name": ")" + child + R"(" } ] })";
    }
    void Write(const std::string& file, const std::string& text) const {
        // The parent folder is made first because the paths lie in subfolders; for one that exists
        // already this does nothing.
        std::filesystem::create_directories((folder.path() / file).parent_path());
        folder.Write(file, text);
    }

    test::TestWorld world;
    test::TempDataFolder folder;
    // Declared last, so the database is destroyed before the folder and the world.
    std::unique_ptr<AssetDatabase> db;
};

TEST_F(ContentReloaderTest, AValidDefinitionUpdatesTheSameAssetAndSaysSoInOneLine) {
    // Both references are taken before the reload, since the test is about whether they survive
    // it.
    const Ref<ProbeDef> def = db->Get<ProbeDef>("defs/Tuning");
    const Ref<Probe> leaf = db->Get<Probe>("templates/Leaf");
    Write("defs/Tuning.json", R"({ "type": "ProbeDef", "speed": 7, "template": "@templates/Leaf" })");
    ContentReloader reloader(*db);
    EXPECT_EQ(reloader.Reload("defs/Tuning.json"), ContentReloader::Result::Reloaded);
    ASSERT_TRUE(def.alive());
    EXPECT_EQ(db->Get<ProbeDef>("defs/Tuning"), def) << "the same object";
    EXPECT_EQ(def->speed, 7);
    EXPECT_EQ(def->label, "") << "a member left out gets the default, as at a first load";
    EXPECT_EQ(def->template_, leaf);
    EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("content reloaded: defs/Tuning.json"));
}

TEST_F(ContentReloaderTest, AnInvalidChangeKeepsTheOldAssetAndReportsTheLoadersLine) {
    const Ref<ProbeDef> def = db->Get<ProbeDef>("defs/Tuning");
    ContentReloader reloader(*db);
    const std::string file = (folder.path() / "defs/Tuning.json").string();
    struct Case {
        const char* text;
        std::string line;
    };
    // The cases can run one after another on a single asset because a rejection leaves it
    // unchanged. An empty line means that the exact wording is not compared, only that one error
    // was logged.
    const Case cases[] = {
        {R"({ "type": "ProbeDef", "speed": "fast" })", file + ": /speed: expected a number, got a string"},
        {R"({ "type": "ProbeDef", "template": "@templates/Gone" })",
         file + ": /template: \"@templates/Gone\": no such asset (" +
             (folder.path() / "templates/Gone.json").string() + ")"},
        {R"({ "type": "ProbeDef", )", ""}, // malformed: the parser's own words
        {R"({ "type": "Probe" })", file + ": /type: unknown asset type \"Probe\""},
        {R"({ "name": "NowATemplate" })",
         file + ": /: the asset changed its kind; restart the game to load it"},
    };
    for (const Case& c : cases) {
        world.log().Clear();
        Write("defs/Tuning.json", c.text);
        EXPECT_EQ(reloader.Reload("defs/Tuning.json"), ContentReloader::Result::Rejected) << c.text;
        // 2.5 and "tuning" come from the file the fixture wrote. Seeing both shows that no part of
        // the bad file was applied, not even the fields that were fine or left out.
        EXPECT_EQ(def->speed, 2.5f) << c.text;
        EXPECT_EQ(def->label, "tuning") << c.text;
        const auto errors = world.log().Texts(LogLevel::Error);
        // An ASSERT, because errors[0] is read below and must exist.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_TRUE(world.log().Texts(LogLevel::Info).empty()) << c.text;
        if (!c.line.empty()) {
            EXPECT_EQ(errors[0], c.line);
        }
        EXPECT_EQ(reloader.LastError(), errors[0]);
    }
    // An accepted reload also has to clear the error that the last rejected case left behind.
    Write("defs/Tuning.json", R"({ "type": "ProbeDef", "speed": 3 })");
    EXPECT_EQ(reloader.Reload("defs/Tuning.json"), ContentReloader::Result::Reloaded);
    EXPECT_EQ(def->speed, 3);
    EXPECT_EQ(reloader.LastError(), "") << "the file loads again";
}

TEST_F(ContentReloaderTest, ATemplateKeepsItsRootAndTheSectionsThatInstanceItAreBuiltAgain) {
    SceneObject& leaf = db->LoadTemplate("templates/Leaf");
    const Ref<Probe> probe = leaf.GetComponent<Probe>();
    const Ref<ProbeDef> def = db->Get<ProbeDef>("defs/Tuning");
    // Both the template and the section are looked up before the change, so their addresses can be
    // compared afterwards.
    SceneObject& yard = db->LoadTemplate("sections/Yard");
    // Only the leaf's file is written. The section's own file stays the same, yet its tree must
    // change too.
    Write("templates/Leaf.json", LeafWith("Bud", 4));
    ContentReloader reloader(*db);
    EXPECT_EQ(reloader.Reload("templates/Leaf.json"), ContentReloader::Result::Reloaded);
    EXPECT_EQ(&db->LoadTemplate("templates/Leaf"), &leaf);
    ASSERT_TRUE(probe.alive()) << "the root's components are kept: definitions and pools hold them";
    EXPECT_EQ(probe->number, 4);
    ASSERT_NE(leaf.FindChild("Bud"), nullptr);
    EXPECT_EQ(leaf.FindChild("Tip"), nullptr);
    EXPECT_EQ(probe->other, Ref<SceneObject>(*leaf.FindChild("Bud")))
        << "inner references point into the kept root";
    EXPECT_EQ(def->template_, probe);
    // The section's instance is a clone made at load: built again, it has the new child.
    EXPECT_EQ(&db->LoadTemplate("sections/Yard"), &yard);
    ASSERT_NE(yard.FindChild("Leaf/Bud"), nullptr);
    EXPECT_EQ(yard.FindChild("Leaf")->GetComponent<Probe>()->number, 4);
    // Building the section again adds no line of its own; the log names just the file that was
    // reloaded.
    EXPECT_THAT(world.log().Texts(LogLevel::Info), ElementsAre("content reloaded: templates/Leaf.json"));

    // A different set of root components cannot keep what others hold: refused.
    Write("templates/Leaf.json", R"({ "name": "Leaf", "components": [] })");
    // The refusal keeps the result of the last good reload, so the child is still "Bud" and not
    // the "Tip" of the first load.
    EXPECT_EQ(reloader.Reload("templates/Leaf.json"), ContentReloader::Result::Rejected);
    EXPECT_TRUE(probe.alive());
    EXPECT_NE(leaf.FindChild("Bud"), nullptr);
}

TEST_F(ContentReloaderTest, FilesThatAreNotLoadedAssetsAreReadAtStartOnly) {
    ContentReloader reloader(*db);
    // The scene file exists in the folder, while the sound was not written by the fixture: the
    // answer is the same for both.
    for (const char* file : {"scenes/Game.json", "audio/wav/Pop.wav"}) {
        // Cleared for each file, as the check below expects exactly one line.
        world.log().Clear();
        EXPECT_EQ(reloader.Reload(file), ContentReloader::Result::NotLoaded);
        EXPECT_THAT(world.log().Texts(LogLevel::Info),
                    ElementsAre("content changed: " + std::string(file) + " is read at start only"));
    }
}

} // namespace
