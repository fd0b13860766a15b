/*
 * Checks where saved data goes, which relative paths are accepted, and that saving never damages
 * an existing file. The data folder is picked from the command line, the environment or the home
 * folder, in that order, and created when missing. WriteText goes through a temporary file beside
 * the target, so the tests look both at the target and at leftovers. Environment variables and the
 * data folder are shared by the whole process, so the tests change them through scoped helpers.
 */
#include "platform/services/Storage.h"

#include "platform/core/Log.h"
#include "tests/support/NoFreeDescriptors.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using engine::Storage;
using engine::StorageError;

namespace {

namespace fs = std::filesystem;

// One mix of settings and the folder that must win. Paths are relative because the temporary root
// is known only when the test runs.
struct DataDirCase {
    const char* label;
    bool chosen;                    // --data-dir given
    bool royalFeastData;            // $ROYAL_FEAST_DATA set
    // The value "relative" is special: the test passes it on without the root in front, to get a
    // path that is not absolute.
    std::optional<std::string> xdg; // below the temporary folder, or absent
    std::string expected;           // below the temporary folder
};

class StorageDataDirTest : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(StorageDataDirTest, FollowsThePrecedenceAndCreatesTheFolder) {
    const test::TempDataFolder root;
    const DataDirCase& c = GetParam();
    const std::string base = root.path().string();
    // An absent value unsets the variable, so settings of the machine running the tests cannot
    // decide a case.
    const test::ScopedEnv data("ROYAL_FEAST_DATA",
                               c.royalFeastData ? std::optional<std::string>(base + "/env") : std::nullopt);
    const test::ScopedEnv xdg(
        "XDG_DATA_HOME",
        c.xdg ? std::optional<std::string>(*c.xdg == "relative" ? "relative" : base + "/" + *c.xdg)
              : std::nullopt);
    const test::ScopedEnv home("HOME", base + "/home");
    // The chosen folder is given with a trailing slash, while the expected path has none: DataDir
    // returns it trimmed.
    Storage::SetDataDir(c.chosen ? base + "/chosen/" : "");

    EXPECT_EQ(Storage::DataDir(), base + "/" + c.expected);
    EXPECT_TRUE(fs::is_directory(Storage::DataDir()));
}

// Each case drops the winner of the one before. The command line and the dedicated variable name
// the folder itself, whereas XDG_DATA_HOME and HOME are bases that get a subfolder: "xdg" becomes
// "xdg/royal-feast". A relative XDG value is passed over in favour of HOME.
INSTANTIATE_TEST_SUITE_P(Cases, StorageDataDirTest,
                         ::testing::Values(DataDirCase{"CommandLine", true, true, "xdg", "chosen"},
                                           DataDirCase{"Environment", false, true, "xdg", "env"},
                                           DataDirCase{"Xdg", false, false, "xdg", "xdg/royal-feast"},
                                           DataDirCase{"RelativeXdgIgnored", false, false, "relative",
                                                       "home/.local/share/royal-feast"},
                                           DataDirCase{"Home", false, false, std::nullopt,
                                                       "home/.local/share/royal-feast"}),
                         [](const auto& param) { return std::string(param.param.label); });

struct PathCase {
    const char* path;
    bool accepted;
};

class StorageDataPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(StorageDataPathTest, RefusesPathsThatLeaveTheFolder) {
    LogCapture log;
    const PathCase& c = GetParam();
    EXPECT_EQ(Storage::AcceptsDataPath(c.path), c.accepted);
    // A refusal logs exactly one error and an accepted path logs none, so callers need not report
    // it again.
    const std::vector<std::string> expected =
        c.accepted ? std::vector<std::string>{}
                   : std::vector<std::string>{"The data path \"" + std::string(c.path) +
                                              "\" leaves the persistent data folder and is refused"};
    EXPECT_EQ(log.Texts(LogLevel::Error), expected);
}

// Only ".." as a whole path component counts, so "a..b.json" is fine. "slots/../../save.json"
// enters one folder and climbs two, ending above the data folder.
INSTANTIATE_TEST_SUITE_P(Cases, StorageDataPathTest,
                         ::testing::Values(PathCase{"save.json", true}, PathCase{"slots/save.json", true},
                                           PathCase{"a..b.json", true}, PathCase{"../save.json", false},
                                           PathCase{"slots/../../save.json", false},
                                           PathCase{"/tmp/save.json", false}, PathCase{"", false}));

TEST(StorageTest, WritesTheWholeTextAndLeavesNoTemporaryFile) {
    const test::TempDataFolder folder;
    Storage::WriteText(folder.File("save.json"), "first, longer text");
    // Shorter than the first text on purpose: if the old file were overwritten in place without
    // truncation, its tail would remain after "second".
    Storage::WriteText(folder.File("save.json"), "second");
    EXPECT_EQ(Storage::ReadText(folder.File("save.json")), "second");
    EXPECT_FALSE(folder.HasTemporaryOf("save.json"));
}

TEST(StorageTest, FailedSaveLeavesTheOldFileWhole) {
    const test::TempDataFolder folder;
    folder.Write("save.json", "{\"old\":1}");
    {
        // The temporary file cannot be created, so the save stops before touching the real file.
        const test::NoFreeDescriptors full;
        EXPECT_THROW(Storage::WriteText(folder.File("save.json"), "{\"new\":2}"), StorageError);
    }
    EXPECT_EQ(folder.Read("save.json"), "{\"old\":1}");
    EXPECT_FALSE(folder.HasTemporaryOf("save.json"));
}

TEST(StorageTest, SaveCutShortLeavesOnlyABrokenTemporaryFileThatTheNextSaveReplaces) {
    const test::TempDataFolder folder;
    folder.Write("save.json", "{\"complete\":true}");
    folder.Write("save.json.tmp", "{\"compl"); // a save stopped halfway through writing
    // Reading looks only at the real file; a leftover temporary file is neither preferred nor
    // merged.
    EXPECT_EQ(Storage::ReadText(folder.File("save.json")), "{\"complete\":true}");

    Storage::WriteText(folder.File("save.json"), "{\"next\":1}");
    EXPECT_EQ(folder.Read("save.json"), "{\"next\":1}");
    EXPECT_FALSE(folder.Has("save.json.tmp"));
}

TEST(StorageTest, WriteIntoAMissingFolderFails) {
    const test::TempDataFolder folder;
    EXPECT_THROW(Storage::WriteText(folder.File("missing/save.json"), "{}"), StorageError);
    // The failed write must not create the parent folder as a side effect.
    EXPECT_FALSE(folder.Has("missing"));
}

TEST(StorageTest, RefusedReadThrowsAndLeavesThePathAlone) {
    const test::TempDataFolder folder;
    // A folder under the file's name gives a path that exists but cannot be read as text.
    fs::create_directory(folder.path() / "save.json");
    EXPECT_TRUE(Storage::Exists(folder.File("save.json")));
    EXPECT_THROW(Storage::ReadText(folder.File("save.json")), StorageError);
    EXPECT_TRUE(fs::is_directory(folder.path() / "save.json"));
}

TEST(StorageTest, RemoveDeletesTheFile) {
    const test::TempDataFolder folder;
    folder.Write("save.json", "{}");
    Storage::Remove(folder.File("save.json"));
    EXPECT_FALSE(folder.Has("save.json"));
    // Removing a file that is already gone counts as success, so callers need not ask Exists
    // first.
    EXPECT_NO_THROW(Storage::Remove(folder.File("save.json")));
}

} // namespace
