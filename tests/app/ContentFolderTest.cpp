/*
 * Checks how the content folder is chosen from the command line, the environment and the
 * executable's own folder. The fixture builds small folder trees in a temporary place, and the
 * tests compare both the folder found and the list of places looked at.
 */
#include "app/ContentFolder.h"

#include "tests/support/TempDataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An installed tree (prefix/bin, prefix/share/royal-feast/content) and a build tree whose content
// sits next to the executable, both with a game scene, and a folder with no content at all.
class ContentFolderTest : public ::testing::Test {
protected:
    ContentFolderTest() {
        Game(root() / "prefix/share/royal-feast/content");
        fs::create_directories(root() / "prefix/bin");
        Game(root() / "build/app/content");
        fs::create_directories(root() / "empty/bin/content"); // a "content" folder with no game in it
    }
    void Game(const fs::path& folder) const {
        // The folders must exist first, as opening the file stream does not create them.
        fs::create_directories(folder / "scenes");
        std::ofstream(folder / "scenes/game.json") << "{}";
    }
    fs::path root() const { return data.path(); }

    // Constructed before the fixture's constructor body runs, which already needs its path.
    test::TempDataFolder data;
};

// The command line wins over the environment, and either wins over the folders around the
// executable. A named folder is taken even without a game scene in it, as "empty" shows. A named
// folder that does not exist gives no result, although build/app has content of its own to fall
// back on.
TEST_F(ContentFolderTest, TheNamedFolderElseTheOneBesideTheExecutableElseTheInstalledOne) {
    const std::string named = (root() / "empty").string();
    const struct {
        std::string commandLine, environment;
        std::string executableDir;
        std::string found; // relative to root; empty: none
    } cases[] = {
        {"", "", "build/app", "build/app/content"},
        {"", "", "prefix/bin", "prefix/share/royal-feast/content"},
        {named, "", "build/app", "empty"},
        {"", named, "prefix/bin", "empty"},
        {named, (root() / "build/app/content").string(), "prefix/bin", "empty"},
        {"", "", "empty/bin", ""},
        {(root() / "nowhere").string(), "", "build/app", ""},
        {"", (root() / "nowhere").string(), "build/app", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executableDir + " " + c.commandLine + " " + c.environment);
        std::vector<std::string> lookedAt;
        const auto found =
            ContentFolder::Find({c.commandLine, c.environment, root() / c.executableDir}, lookedAt);
        // Paths compare by their text, not by the folder they lead to, so the expected one is
        // normalised first.
        if (c.found.empty())
            EXPECT_FALSE(found);
        else
            EXPECT_EQ(found, (root() / c.found).lexically_normal());
        // The list is filled on success too, not only when nothing is found.
        EXPECT_FALSE(lookedAt.empty());
    }
}

TEST_F(ContentFolderTest, WhenNothingIsFoundOneLineSaysWhereItLooked) {
    std::vector<std::string> lookedAt;
    EXPECT_FALSE(ContentFolder::Find({"", "", root() / "empty/bin"}, lookedAt));
    const std::string beside = (root() / "empty/bin/content").string();
    // The installed place is worked out from the folder above the executable's: empty/bin leads to
    // empty/share.
    const std::string installed = (root() / "empty/share/royal-feast/content").string();
    // The order matters as well: beside the executable first, then the installed place.
    EXPECT_THAT(lookedAt, ::testing::ElementsAre(beside, installed));
    EXPECT_EQ(ContentFolder::NotFoundLine(lookedAt),
              "no game content found; looked in " + beside + ", " + installed +
                  " (name the folder with --content DIR or ROYAL_FEAST_CONTENT)");
}

} // namespace
