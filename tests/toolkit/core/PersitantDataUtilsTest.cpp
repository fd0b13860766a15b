/*
 * Saves, loads and removes small JSON records through PersitantDataUtils, with a temporary folder
 * standing in for the persistent data folder. Each test creates that folder before its first call,
 * and where log output matters a LogCapture is opened just before the calls under test. The cases
 * separate three kinds of trouble: failures that are logged and survived, a refused read that
 * throws, and paths that leave the folder and are turned away.
 */
#include "toolkit/core/PersitantDataUtils.h"

#include "platform/core/Log.h"
#include "platform/services/Storage.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using Toolkit::PersitantDataUtils;

namespace {

namespace fs = std::filesystem;

// The smallest record that can be stored: Fields hands each member to the visitor under its JSON
// key, so Note{"hello"} is written as {"text":"hello"}.
struct Note {
    std::string text = "new";
    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
};

TEST(PersitantDataUtilsTest, FullPathIsTheFolderThenTheSubPath) {
    const test::TempDataFolder folder;
    EXPECT_EQ(PersitantDataUtils::GetFullPersitantPath("a/b.json"), folder.path().string() + "/a/b.json");
}

TEST(PersitantDataUtilsTest, SavesAndLoads) {
    const test::TempDataFolder folder;
    Note note{"hello"};
    PersitantDataUtils::SaveData("note.json", note);
    EXPECT_EQ(folder.Read("note.json"), R"({"text":"hello"})");

    // Opened after the save, so that only lines from the load are compared.
    LogCapture log;
    std::optional<Note> loaded;
    ASSERT_TRUE(PersitantDataUtils::LoadData("note.json", loaded));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->text, "hello");
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Loading " + folder.File("note.json")});
}

struct LoadFailureCase {
    const char* label;
    std::optional<std::string> content; // absent: no file
    // Tells a missing file, which is an ordinary case and logs no exception, from content that
    // cannot be turned into a Note, which logs one.
    std::size_t exceptionLines;
};

class PersitantDataUtilsLoadFailureTest : public ::testing::TestWithParam<LoadFailureCase> {};

TEST_P(PersitantDataUtilsLoadFailureTest, GivesNoRecord) {
    const test::TempDataFolder folder;
    if (GetParam().content) folder.Write("note.json", *GetParam().content);
    LogCapture log;
    // Starts filled, so the check below proves that a failed load empties the record instead of
    // leaving the old one in place.
    std::optional<Note> loaded = Note{};
    EXPECT_FALSE(PersitantDataUtils::LoadData("note.json", loaded));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(log.Texts(LogLevel::Exception).size(), GetParam().exceptionLines);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Loading " + folder.File("note.json")});
}

// The second case is JSON cut off after the key; the third is well-formed JSON with a number where
// the record holds a string.
INSTANTIATE_TEST_SUITE_P(Cases, PersitantDataUtilsLoadFailureTest,
                         ::testing::Values(LoadFailureCase{"NoFile", std::nullopt, 0},
                                           LoadFailureCase{"NotJson", "{\"text\":", 1},
                                           LoadFailureCase{"WrongType", "{\"text\":3}", 1}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(PersitantDataUtilsTest, RefusedReadLeavesTheLoaderAndThePath) {
    const test::TempDataFolder folder;
    // A directory under the file's name is there but cannot be read as a file. Unlike a missing
    // file, this reaches the caller as a StorageError, and the directory must survive it.
    fs::create_directory(folder.path() / "note.json");
    std::optional<Note> loaded;
    EXPECT_THROW(PersitantDataUtils::LoadData("note.json", loaded), engine::StorageError);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(fs::is_directory(folder.path() / "note.json"));
}

TEST(PersitantDataUtilsTest, WriteFailureIsLoggedAndTheCallerGoesOn) {
    const test::TempDataFolder folder;
    fs::create_directory(folder.path() / "note.json"); // cannot be replaced by a file
    LogCapture log;
    Note note;
    EXPECT_NO_THROW(PersitantDataUtils::SaveData("note.json", note));
    // The second kind of write failure: the folder "missing" does not exist, and the save does not
    // create it.
    EXPECT_NO_THROW(PersitantDataUtils::SaveData("missing/note.json", note));
    EXPECT_EQ(log.Texts(LogLevel::Exception).size(), 2u);
    EXPECT_TRUE(fs::is_directory(folder.path() / "note.json"));
    // A failed save must not leave its temporary file behind.
    EXPECT_FALSE(folder.Has("note.json.tmp"));
}

class PersitantDataUtilsOutsideTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PersitantDataUtilsOutsideTest, RefusesEveryOperation) {
    const test::TempDataFolder folder;
    // Beside the data folder, under a name no other test uses.
    const std::string name = folder.path().filename().string() + ".outside.json";
    const std::string outside = (folder.path().parent_path() / name).string();
    // Both forms name the same file beside the data folder, once by its full path and once by
    // climbing out with "..".
    const std::string subPath = std::string(GetParam()) == "absolute" ? outside : "../" + name;
    const std::string refusal =
        "The data path \"" + subPath + "\" leaves the persistent data folder and is refused";
    LogCapture log;

    Note note;
    PersitantDataUtils::SaveData(subPath, note);
    // Has to be checked before the test itself creates the file on the next line.
    EXPECT_FALSE(fs::exists(outside));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the load is tried. It holds a valid Note, so a load that got through would succeed and be
    // noticed.
    std::ofstream(outside) << R"({"text":"outside"})";
    std::optional<Note> loaded;
    EXPECT_FALSE(PersitantDataUtils::LoadData(subPath, loaded));
    PersitantDataUtils::RemoveData(subPath);
    EXPECT_TRUE(fs::exists(outside));
    // The file lies outside the temporary folder, so the test removes it itself.
    fs::remove(outside);

    // One refusal each from the save, the load and the removal, with the path quoted as it was
    // passed in.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>(3, refusal));
    EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PersitantDataUtilsOutsideTest, ::testing::Values("relative", "absolute"));

TEST(PersitantDataUtilsTest, RemoveDataDeletesTheFileWhenThere) {
    const test::TempDataFolder folder;
    folder.Write("note.json", "{}");
    PersitantDataUtils::RemoveData("note.json");
    EXPECT_FALSE(folder.Has("note.json"));
    LogCapture log;
    PersitantDataUtils::RemoveData("note.json");
    // Removing a file that is not there is no error and leaves no line in the log.
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
