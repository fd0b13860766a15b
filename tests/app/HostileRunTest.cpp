// The executable against a hostile data folder and command line: broken, unreadable and planted
// saves, the edges of the level index, and an events file that cannot be written.

#include "tests/support/TempDataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 for a run that did not exit by itself, which no real exit status can equal.
    int status = -1;
    std::string out;
    std::string err;
};

// Plays the given number of levels and collects what the run left. The arguments go to the shell
// unquoted, so extra may hold several options, and paths must be free of spaces. Each call
// overwrites out.txt and err.txt, which is why both are read before it returns.
RunResult Play(const test::TempDataFolder& data, const std::string& extra, int levels = 1,
               const std::string& content = RF_SOURCE_DIR "/content") {
    const std::string command = std::string(RF_EXECUTABLE) + " --headless --autoplay --levels " +
                                std::to_string(levels) + " --content " + content + " --data-dir " +
                                data.path().string() + " " + extra + " > " + data.File("out.txt") + " 2> " +
                                data.File("err.txt");
    RunResult run;
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not the exit code, so it has to be decoded before a test
    // can compare it with 0 or 2. Death by a signal becomes -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = data.Read("out.txt");
    run.err = data.Read("err.txt");
    return run;
}

// Counts line ends, so a last line without its newline is not counted.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The executable's own lines on stderr (the log's lines are left out).
int OwnLines(const std::string& err) {
    int count = 0;
    // The prefix counts only at the start of the text or right after a newline, so a log line that
    // merely mentions it is left out. Testing for position 0 first keeps err[at - 1] from reading
    // before the text.
    for (std::size_t at = err.find("royal-feast: "); at != std::string::npos;
         at = err.find("royal-feast: ", at + 1))
        count += at == 0 || err[at - 1] == '\n';
    return count;
}

// A complete record whose inventory holds just the level index. Saved(4), for example, is the
// progress of a player who would next see level 5.
std::string Saved(std::int64_t levelIndex) {
    return R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[)" + std::to_string(levelIndex) +
           R"(]},"vibrationEnabled":true,"audioEnabled":true})";
}

TEST(HostileRun, TheLastLevelIndexPrintsItsNumberWithoutOverflow) {
    const test::TempDataFolder data;
    // The shown number is the index plus one, here 2^63, which no longer fits a signed 64-bit
    // integer. It must still print as a positive number.
    data.Write("save.json", Saved(INT64_MAX));
    const RunResult run = Play(data, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith("level 9223372036854775808: ")) << run.out;
}

TEST(HostileRun, ALevelIndexBeyondSixtyFourBitsIsABrokenRecordKeptAside) {
    const test::TempDataFolder data;
    // Swaps the three characters "[0]" for a value of 2^64 - 1, which is too large for a signed
    // 64-bit index. The rest of the record stays valid, so the number alone makes it broken.
    data.Write("save.json", Saved(0).replace(Saved(0).find("[0]"), 3, "[18446744073709551615]"));
    const RunResult run = Play(data, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith("level 1: ")) << run.out;
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(data.path()))
        kept += entry.path().filename().string().rfind("save.json.broken-", 0) == 0;
    EXPECT_EQ(kept, 1);
}

TEST(HostileRun, ADeeplyNestedSaveStartsAFreshRecordAndKeepsTheBrokenFileAside) {
    const test::TempDataFolder data;
    // The brackets balance, so the text is well-formed JSON and only its depth is at issue: a
    // reader that calls itself for each bracket would need 100000 nested calls.
    const std::string deep = "{\"inventory\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    data.Write("save.json", deep);
    const RunResult run = Play(data, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith("level 1: "));
    std::string keptText;
    for (const auto& entry : fs::directory_iterator(data.path()))
        if (entry.path().filename().string().rfind("save.json.broken-", 0) == 0)
            keptText = data.Read(entry.path().filename().string());
    EXPECT_EQ(keptText, deep) << "the broken file is kept whole";
    // A new record has taken the old name after the broken one was moved aside.
    EXPECT_THAT(data.Read("save.json"), ::testing::StartsWith("{\"inventory\":"));
}

TEST(HostileRun, AnUnreadableSaveIsLeftAloneAndPlayGoesOnInMemory) {
    const test::TempDataFolder data;
    // A folder under the save's name can neither be read as a file nor be replaced by one, and
    // unlike file permissions this also holds for root.
    fs::create_directory(data.path() / "save.json");
    const RunResult run = Play(data, "", 2);
    EXPECT_EQ(run.status, 0) << run.err;
    // The second line shows that progress carries on within the run although nothing can be saved.
    EXPECT_EQ(Lines(run.out), 2) << "both levels are played: " << run.out;
    EXPECT_TRUE(fs::is_directory(data.path() / "save.json"));
    EXPECT_TRUE(fs::is_empty(data.path() / "save.json"));
}

// Reads a file by its full path, for those outside the data folder. One that cannot be opened
// gives an empty string, which differs from any saved record.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

TEST(HostileRun, ASaveThroughAPlantedLinkLeavesTheLinkedFileAlone) {
    const test::TempDataFolder data;
    // Lies beside the data folder, not in it, so the test has to remove it itself at the end.
    const fs::path outside = data.path().string() + "-outside.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // executable starts.
    std::ofstream(outside) << Saved(4);
    fs::create_symlink(outside, data.path() / "save.json.tmp"); // the name saves once went through
    const RunResult run = Play(data, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(outside), Saved(4)) << "the linked file is untouched";
    // symlink_status looks at the entry itself. A plain status call would follow a link and accept
    // it as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.path() / "save.json")));
    fs::remove(outside);
}

TEST(HostileRun, ASaveThatLinksOutOfTheFolderIsNotReadNorWrittenThrough) {
    const test::TempDataFolder data;
    const fs::path outside = data.path().string() + "-outside.json";
    std::ofstream(outside) << Saved(4);
    fs::create_symlink(outside, data.path() / "save.json");
    const RunResult run = Play(data, "");
    EXPECT_EQ(run.status, 0) << run.err;
    // The linked record holds index 4 and would show as level 5, so level 1 means that play
    // started afresh.
    EXPECT_THAT(run.out, ::testing::StartsWith("level 1: ")) << "the linked progress is not read";
    EXPECT_EQ(ReadFile(outside), Saved(4)) << "the linked file is untouched";
    fs::remove(outside);
}

TEST(HostileRun, AnEventsFileThatCannotBeOpenedIsOneLineAndStatus2) {
    const test::TempDataFolder data;
    // Opening a FIFO for writing normally waits for a reader, and there is none here. The run must
    // refuse it instead of hanging.
    ASSERT_EQ(::mkfifo(data.File("fifo").c_str(), 0600), 0);
    // The first path fails because its folder does not exist, the second because of what kind of
    // file it is; both must end in the same message and status.
    for (const std::string& file : {data.File("missing/events.jsonl"), data.File("fifo")}) {
        const RunResult run = Play(data, "--events " + file);
        EXPECT_EQ(run.status, 2) << file;
        EXPECT_EQ(OwnLines(run.err), 1) << run.err;
        EXPECT_THAT(run.err, ::testing::HasSubstr("cannot write the events file " + file));
    }
}

TEST(HostileRun, AWriteFailureOfTheEventsFileIsOneLineAndAFailedStatus) {
    const test::TempDataFolder data;
    // The device /dev/full can be opened, but writing to it fails as on a full disk. The error
    // therefore shows up only after the start, unlike in the test above, and the level is still
    // played.
    const RunResult run = Play(data, "--events /dev/full");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(OwnLines(run.err), 1) << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr("cannot write the events file /dev/full"));
    EXPECT_THAT(run.out, ::testing::StartsWith("level 1: ")) << "the run itself goes on";
}

// The game's content with one more section, whose wall stands a million metres from its floor: the
// navigation bake would refuse it, so the start is refused, in one line naming the file and the section.
TEST(HostileRun, ASectionSpanningMoreThanAKilometreStopsTheStartInOneLine) {
    const test::TempDataFolder data;
    const fs::path content = data.path() / "content";
    // The extra section goes into a copy, so the source tree stays as it is for the other tests.
    fs::copy(fs::path(RF_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "sections/Far.json") << R"({"name": "Far", "components": [{"type": "Section"}],
        "children": [{"name": "Floor", "scale": [40, 1, 40], "components": [{"type": "BoxCollider"}]},
                     {"name": "Wall", "position": [1000000, 0, 0], "components": [{"type": "BoxCollider"}]}]})";
    const RunResult run = Play(data, "", 1, content.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(OwnLines(run.err), 1) << run.err;
    // The floor is 40 wide around x = 0 and so begins at -20, while the wall stands at 1000000:
    // together about 1000020. The 40 is the floor's depth. The leading newline requires the
    // message to start a line of its own.
    EXPECT_THAT(run.err, ::testing::HasSubstr(
                             "\nroyal-feast: bad content: " + (content / "sections/Far.json").string() +
                             ": /components/0: section \"Far\": its colliders span 1000020 x 1 "
                             "x 40 m, more than the 1 km a navigation surface may cover\n"));
    EXPECT_THAT(run.err, ::testing::Not(::testing::HasSubstr("[error]")));
    EXPECT_THAT(run.err, ::testing::Not(::testing::HasSubstr("[warning]")));
    // No level line at all: the refusal comes before any play.
    EXPECT_EQ(run.out, "");
}

} // namespace
