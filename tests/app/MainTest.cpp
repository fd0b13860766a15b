// The executable's own answers: help, version, and where it finds its content, from the build tree,
// from a copy with no content beside it, and from an installed prefix.

#include "tests/support/TempDataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs a command line from the folder `from`, with the data folder of the test.
Outcome RunFrom(const test::TempDataFolder& data, const fs::path& from, const std::string& command) {
    // The redirections belong to the command behind "&&" only. If the folder cannot be entered,
    // the command does not run and the two files keep what an earlier call wrote.
    const std::string line = "cd '" + from.string() + "' && " + command + " > '" + data.File("out.txt") +
                             "' 2> '" + data.File("err.txt") + "'";
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, data.Read("out.txt"), data.Read("err.txt")};
}

// Lets a path with spaces reach the shell as one word. The path must not contain a single quote
// itself, which would end the quoting early.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

TEST(Main, HelpPrintsTheUsageAndVersionTheVersionRecordsLongName) {
    const test::TempDataFolder data;
    // Started from the root folder, so nothing can be found by a path relative to where the
    // command runs.
    const Outcome help = RunFrom(data, "/", Quoted(RF_EXECUTABLE) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, ::testing::StartsWith("usage: royal-feast "));
    EXPECT_THAT(help.out, ::testing::HasSubstr("[--help] [--version]"));
    EXPECT_EQ(help.err, "");

    const Outcome version = RunFrom(data, "/", Quoted(RF_EXECUTABLE) + " --version");
    EXPECT_EQ(version.status, 0) << version.err;
    // MatchesRegex covers the whole output, so nothing may stand before the name or after the
    // newline.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("royal-feast [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST(Main, TheContentIsFoundFromAnyFolderOrNamedAndMissingContentSaysWhereItLooked) {
    const test::TempDataFolder data;
    // Five frames are enough to prove that the content loads; no level has to end.
    const std::string headless = " --headless --frames 5 --data-dir " + Quoted(data.path());
    EXPECT_EQ(RunFrom(data, "/", Quoted(RF_EXECUTABLE) + headless).status, 0) << "the build tree's content";

    // A copy of the executable with nothing beside it.
    fs::create_directories(data.path() / "alone");
    const fs::path alone = data.path() / "alone/royal-feast";
    fs::copy_file(RF_EXECUTABLE, alone);
    const Outcome missing = RunFrom(data, "/", Quoted(alone) + headless);
    EXPECT_EQ(missing.status, 2);
    // The two places are worked out from the executable's own folder: "content" beside it, then
    // "share/royal-feast/content" one level up. For alone/royal-feast the second lies directly in
    // the data folder.
    EXPECT_EQ(missing.err, "royal-feast: no game content found; looked in " +
                               (data.path() / "alone/content").string() + ", " +
                               (data.path() / "share/royal-feast/content").string() +
                               " (name the folder with --content DIR or ROYAL_FEAST_CONTENT)\n");

    const std::string content = Quoted(fs::path(RF_SOURCE_DIR) / "content");
    EXPECT_EQ(RunFrom(data, "/", Quoted(alone) + headless + " --content " + content).status, 0);
    // The assignment in front of the command sets the variable for this one run only, so the next
    // run does not inherit it.
    EXPECT_EQ(RunFrom(data, "/", "ROYAL_FEAST_CONTENT=" + content + " " + Quoted(alone) + headless).status,
              0);
    EXPECT_EQ(RunFrom(data, "/", "ROYAL_FEAST_CONTENT=/no/such/folder " + Quoted(alone) + headless).status,
              2);
}

TEST(Main, TheInstalledGamePlaysALevelFromItsPrefix) {
    const test::TempDataFolder data;
    const fs::path prefix = data.path() / "prefix";
    const Outcome install =
        RunFrom(data, "/", "cmake --install " + Quoted(RF_BINARY_DIR) + " --prefix " + Quoted(prefix));
    ASSERT_EQ(install.status, 0) << install.err;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/royal-feast/content/scenes/game.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/applications/royal-feast.desktop"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/royal-feast.svg"));

    // No content folder is named, so the game must find share/royal-feast/content starting from
    // bin, the second of the places listed in the test above.
    const Outcome play =
        RunFrom(data, "/",
                Quoted(prefix / "bin/royal-feast") + " --headless --autoplay --levels 1 --data-dir " +
                    Quoted(data.path() / "save"));
    EXPECT_EQ(play.status, 0) << play.err;
    // A won and a lost level both pass; only playing one to its end matters.
    EXPECT_THAT(play.out, ::testing::ContainsRegex("level 1: (won|lost) score"));
}

} // namespace
