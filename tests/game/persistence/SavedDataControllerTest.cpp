/*
 * Runs the controller against a real temporary folder and checks three things after each step: the
 * exact text of the save file, the messages logged at each level, and how many times the save
 * event fired. The first call to SavedData() does the load, and a load that yields no usable
 * record saves a fresh one. Tests therefore set dataPath, and write any prepared file, before that
 * call. Later edits change only the record in memory until SaveData() writes it out.
 */
#include "game/persistence/SavedDataController.h"

#include "tests/support/NoFreeDescriptors.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using engine::LogLevel;

namespace {

constexpr const char* kFile = "save.json";
// Compared with the file as one string, so member order, spacing and both defaults of true all
// matter.
constexpr const char* kNewRecord =
    R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})";
constexpr const char* kMismatch =
    "there are 2 keys and 1 values after deserialization. Make sure that both key "
    "and value types are serializable.";

struct Fixture {
    Fixture() : controller(world.CreateWith<SavedDataController>("SavedData")) {
        // The path has to be in place before a test first calls SavedData(), because that call
        // reads the file.
        controller->dataPath = kFile;
        // The listener captures this, so the fixture must stay where it was built while the
        // controller can still save.
        controller->onStoredPlayerDataUpdated.AddListener([this] { ++saves; });
        // Drops whatever creating the controller logged, so tests can compare whole lists of
        // messages rather than search them.
        world.log().Clear();
    }
    std::vector<std::string> Logged(LogLevel level) { return world.log().Texts(level); }

    // Declaration order matters: the folder exists before the world and is destroyed after it, and
    // the world is ready when the controller is created from it.
    test::TempDataFolder folder;
    test::TestWorld world;
    engine::Ref<SavedDataController> controller;
    int saves = 0;
};

TEST(SavedDataControllerTest, FirstLaunchLogsTheLoadAndSavesANewRecord) {
    Fixture f;
    const SavedData& data = f.controller->SavedData();
    EXPECT_EQ(data.inventory.Count(), 0u);
    EXPECT_EQ(f.Logged(LogLevel::Info), std::vector<std::string>{"Loading " + f.folder.File(kFile)});
    EXPECT_EQ(f.folder.Read(kFile), kNewRecord);
    EXPECT_EQ(f.saves, 1);
}

struct BrokenFileCase {
    const char* label;
    const char* text;
    std::string error; // empty: any parse error text
};

class SavedDataControllerBrokenFileTest : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(SavedDataControllerBrokenFileTest, IsLoggedAndReplacedByAFreshRecord) {
    Fixture f;
    // No SavedData() call has happened yet, so the load on the next line finds this text.
    f.folder.Write(kFile, GetParam().text);
    const SavedData& data = f.controller->SavedData();
    EXPECT_EQ(data.inventory.Count(), 0u);
    // The first two cases store false for both flags, so true here shows that nothing of a
    // rejected record is kept, not even its readable members.
    EXPECT_TRUE(data.vibrationEnabled);
    EXPECT_TRUE(data.audioEnabled);
    const std::vector<std::string> errors = f.Logged(LogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    if (!GetParam().error.empty()) {
        EXPECT_EQ(errors[0], GetParam().error);
    }
    EXPECT_EQ(f.folder.Read(kFile), kNewRecord);
    EXPECT_EQ(f.saves, 1);
}

// The first two texts are valid JSON whose inventory lists cannot form a map; the last two fail as
// JSON or as a record. The label becomes the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedDataControllerBrokenFileTest,
    ::testing::Values(
        BrokenFileCase{
            "TwoKeysOneValue",
            R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""}],"values":[3]},"vibrationEnabled":false,"audioEnabled":false})",
            kMismatch},
        BrokenFileCase{
            "DuplicateKey",
            R"({"inventory":{"keys":[{"type":0,"id":""},{"type":0,"id":""}],"values":[3,4]},"vibrationEnabled":false,"audioEnabled":false})",
            "An item with the same key has already been added."},
        BrokenFileCase{"CutShort", R"({"inventory":{"keys":[{"type":0,)", ""},
        BrokenFileCase{"NotAnObject", "[]", ""}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(SavedDataControllerTest, WriteFailureIsLoggedAndTheGameGoesOn) {
    Fixture f;
    // The load saves the empty record before the 5 is added, so the file still equals kNewRecord
    // and the save count is 1.
    f.controller->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 5); // first launch: saved
    f.world.log().Clear();

    f.controller->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 2);
    {
        // The descriptors are held only to the end of this block, since reading the file back
        // below needs one.
        const test::NoFreeDescriptors full; // the temporary file cannot be created
        f.controller->SaveData();
    }
    EXPECT_EQ(f.Logged(LogLevel::Exception).size(), 1u);
    EXPECT_EQ(f.controller->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 7);
    EXPECT_EQ(f.folder.Read(kFile), kNewRecord); // the last complete save, untouched

    f.controller->SaveData();
    EXPECT_EQ(
        f.folder.Read(kFile),
        R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[7]},"vibrationEnabled":true,"audioEnabled":true})");
    // First launch, the failed write and the last write make 3, so the event fires for a write
    // that failed too.
    EXPECT_EQ(f.saves, 3);
}

TEST(SavedDataControllerTest, ResetDataWithoutAFileCreatesIt) {
    Fixture f;
    // Called before any SavedData(), so the controller has not loaded a record yet.
    f.controller->ResetData();
    EXPECT_EQ(f.folder.Read(kFile), kNewRecord);
    // The reset replaces the record before saving, so no load (nor its save) happens.
    EXPECT_TRUE(f.Logged(LogLevel::Info).empty());
    EXPECT_EQ(f.saves, 1);
}

// The folder outlives both worlds. The first world is gone before the second is built, so the
// second controller can learn the values only from the file.
TEST(SavedDataControllerTest, ProgressSurvivesARestart) {
    const test::TempDataFolder folder;
    {
        test::TestWorld world;
        auto controller = world.CreateWith<SavedDataController>("SavedData");
        controller->dataPath = kFile;
        controller->SavedData().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
        controller->SavedData().vibrationEnabled = false;
        controller->SaveData();
    }
    test::TestWorld world;
    auto controller = world.CreateWith<SavedDataController>("SavedData");
    controller->dataPath = kFile;
    EXPECT_EQ(controller->SavedData().inventory.GetCount(SavedDataTUType::LEVEL_IDX), 1);
    EXPECT_FALSE(controller->SavedData().vibrationEnabled);
}

TEST(SavedDataControllerTest, DataPathOutsideTheFolderIsRefusedAndPlayGoesOnInMemory) {
    Fixture f;
    f.controller->dataPath = "../save.json";
    // Loading is refused, then saving the fresh record is refused, and the 5 goes into a record
    // that lives only in memory.
    f.controller->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 5);
    f.controller->SaveData();
    const std::string refusal =
        "The data path \"../save.json\" leaves the persistent data folder and is refused";
    EXPECT_EQ(f.Logged(LogLevel::Error), std::vector<std::string>(3, refusal)); // load, first save, save
    EXPECT_EQ(f.controller->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 5);
    // Looks where the path would lead if the two dots were followed.
    EXPECT_FALSE(std::filesystem::exists(f.folder.path().parent_path() / "save.json"));
}

} // namespace
