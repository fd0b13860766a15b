/*
 * Checks that values edited in memory are written back into the definition's own JSON file. The
 * fixture loads a commented file; a test changes fields with SetField or through the inspector,
 * writes, and then reads the text or loads the folder into a second database. Writing starts from
 * the file as it is on disk, which is how key order, untouched values and the leading comment
 * survive, and why a file that no longer parses makes it fail.
 */
#include "platform/dev/DefinitionWriter.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/dev/SceneInspector.h"
#include "platform/ui/RecordingDebugGui.h"
#include "tests/support/Probe.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using test::ProbeDef;

namespace {

// There are comments both before the object and inside it, because they fare differently: the
// leading ones are kept, the one after "speed" is lost. The order of the keys matters too, as the
// first test compares it.
constexpr const char* kTuning = R"(// How fast things go.
// Tuned by hand.
{
    "type": "ProbeDef",
    "speed": 2.5, // per second
    "template": "@templates/Leaf",
    "label": "tuning"
}
)";

class DefinitionWriterTest : public ::testing::Test {
protected:
    DefinitionWriterTest() {
        std::filesystem::create_directories(folder.path() / "defs");
        std::filesystem::create_directories(folder.path() / "templates");
        folder.Write("templates/Leaf.json", R"({ "name": "Leaf", "components": [ { "type": "Probe" } ] })");
        folder.Write("defs/Tuning.json", kTuning);
        db = std::make_unique<AssetDatabase>(folder.path());
        db->LoadAll();
        def = db->Get<ProbeDef>("defs/Tuning");
    }

    test::TestWorld world;
    test::TempDataFolder folder;
    std::unique_ptr<AssetDatabase> db;
    Ref<ProbeDef> def;
};

TEST_F(DefinitionWriterTest, WritesOnlyTheChangedValuesWhereTheFileHasThemAndReloadsToTheSameValues) {
    db->SetField(*def, "speed", "9.5");
    // The file has no "big", so this value has to be added instead of replaced.
    db->SetField(*def, "big", "7");
    std::string line;
    ASSERT_TRUE(DefinitionWriter::Write(*def, *db, line)) << line;
    EXPECT_EQ(line, "defs/Tuning.json written back in a clean form: its comments inside the object are gone");
    const std::string text = folder.Read("defs/Tuning.json");
    // rfind with a start position of 0 can match at the very beginning only, which makes this a
    // test of how the text starts.
    EXPECT_EQ(text.rfind("// How fast things go.\n// Tuned by hand.\n{", 0), 0u) << text;
    const auto at = [&](const char* part) { return text.find(part); };
    EXPECT_NE(at("\"speed\": 9.5"), std::string::npos) << text;
    EXPECT_NE(at("\"template\": \"@templates/Leaf\""), std::string::npos)
        << "untouched values stay as authored";
    EXPECT_LT(at("\"type\""), at("\"speed\""));
    EXPECT_LT(at("\"speed\""), at("\"template\""));
    EXPECT_LT(at("\"template\""), at("\"label\""));
    EXPECT_LT(at("\"label\""), at("\"big\"")) << "a value the file did not have comes last";
    // No file with the ".writing" ending may be left next to the real one after a successful
    // write.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "defs/Tuning.json.writing"));

    // A separate database reads the values from disk; the first one would just show the edited
    // object again.
    AssetDatabase again(folder.path());
    const Ref<ProbeDef> reloaded = again.Get<ProbeDef>("defs/Tuning");
    EXPECT_EQ(reloaded->speed, 9.5f);
    EXPECT_EQ(reloaded->big, 7);
    EXPECT_EQ(reloaded->label, "tuning");
    EXPECT_EQ(reloaded->template_->GetSceneObject().GetName(), "Leaf");

    // Nothing changed since: the same file again, and no word about comments that are gone already.
    ASSERT_TRUE(DefinitionWriter::Write(*def, *db, line));
    EXPECT_EQ(line, "defs/Tuning.json written back");
    EXPECT_EQ(folder.Read("defs/Tuning.json"), text);
}

TEST_F(DefinitionWriterTest, AFileThatNoLongerLoadsIsLeftAsItIs) {
    // The definition in memory is still intact here; just its file is broken, as if caught in the
    // middle of an edit by hand.
    folder.Write("defs/Tuning.json", R"({ "type": "ProbeDef", "speed": )");
    db->SetField(*def, "speed", "4");
    std::string line;
    EXPECT_FALSE(DefinitionWriter::Write(*def, *db, line));
    EXPECT_THAT(line, testing::HasSubstr("Tuning.json: /: malformed JSON"));
    EXPECT_EQ(folder.Read("defs/Tuning.json"), R"({ "type": "ProbeDef", "speed": )");
}

TEST_F(DefinitionWriterTest, TheInspectorsButtonWritesTheDefinitionBack) {
    SceneInspector inspector(world.scene(), *db);
    RecordingDebugGui gui;
    // The edit and the press are queued, and each is carried out by the Draw that follows it. The
    // edit needs its own Draw before the button is pressed.
    gui.EditNext("speed", "3");
    gui.Draw();
    gui.PressNext("Write to file");
    gui.Draw();
    EXPECT_EQ(inspector.LastWrite(),
              "defs/Tuning.json written back in a clean form: its comments inside the object are gone");
    EXPECT_THAT(world.log().Texts(LogLevel::Info), testing::Contains(inspector.LastWrite()));
    // The temporary database lives until the end of the statement, long enough to read through the
    // reference it returns.
    EXPECT_EQ(AssetDatabase(folder.path()).Get<ProbeDef>("defs/Tuning")->speed, 3);
}

} // namespace
