/*
 * Checks the typed key-value store behind PlayerPrefs and its file, prefs.json. Values are set and
 * read in memory, and reach the disk only through Save. The store is global, so each test points
 * it at its own temporary folder first. Reopen stands in for a restart of the game by switching
 * folders and back.
 */
#include "platform/services/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/services/Storage.h"
#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;

namespace {

// Points the store at another folder and back, so that it reads its file anew.
void Reopen(const test::TempDataFolder& folder) {
    {
        const test::TempDataFolder elsewhere;
        // Asked while the other folder is current, this also shows that no value of the first
        // folder leaks into the second.
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    }
    // Runs after the inner folder is gone, so that the tested folder is the last one chosen.
    engine::Storage::SetDataDir(folder.path().string());
}

TEST(PlayerPrefsTest, KeepsValuesOfEachType) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetFloat("volume", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    // Read as another type, or absent: the default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    // Numbers are not converted between types: "level" holds the integer 4, yet a float read gives
    // the default 2.0, not 4.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");

    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(PlayerPrefs::HasKey("level"));
}

TEST(PlayerPrefsTest, SaveWritesTheFileThatALaterRunReads) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetFloat("volume", 1.0f);
    PlayerPrefs::Save();
    // Keys are written in alphabetical order, not in the order they were set. The float 1.0 keeps
    // its decimal point, which sets it apart from an integer.
    EXPECT_EQ(folder.Read("prefs.json"), R"({"level":4,"name":"Ada","volume":1.0})");

    Reopen(folder);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 1.0f);
}

TEST(PlayerPrefsTest, UnsavedChangesAreLost) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetString("name", "Ada");
    Reopen(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST(PlayerPrefsTest, DeleteAllClearsTheStoreAndItsFile) {
    const test::TempDataFolder folder;
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_FALSE(folder.Has("prefs.json"));
    // Reading from disk again shows that the saved value does not come back.
    Reopen(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST(PlayerPrefsTest, BrokenFileIsLoggedAndStartsEmpty) {
    const test::TempDataFolder folder;
    folder.Write("prefs.json", "{\"level\":");
    // Must exist before the first query, because that query is what loads the file and logs the
    // parse failure.
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Exception).size(), 1u);
}

} // namespace
