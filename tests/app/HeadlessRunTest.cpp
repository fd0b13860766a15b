// The executable played by its bot from a fresh data folder: its level lines, the saved file and the
// analytics file must tell the same story.

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LevelLine {
    // Shown number, not the saved index; the seconds at the end of a line are matched but not
    // kept.
    int number = 0;
    bool won = false;
    std::int64_t score = 0;
    std::int64_t coins = 0;
};

// Reads one record from each output line, in play order. The pattern fixes the format down to two
// decimals for the seconds, so a change in how the executable prints a level must be made here
// too.
std::vector<LevelLine> ParseLevelLines(const std::string& out) {
    static const std::regex line(R"(level (\d+): (won|lost) score (-?\d+) coins (-?\d+) seconds \d+\.\d\d)");
    std::vector<LevelLine> levels;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(text, m, line)) << "unexpected output line: " << text;
        // A line that does not match leaves m empty, and std::stoi on its empty groups would
        // throw. Skipping it lets the test report every odd line.
        if (m.empty()) continue;
        levels.push_back({std::stoi(m[1]), m[2] == "won", std::stoll(m[3]), std::stoll(m[4])});
    }
    return levels;
}

// Counts matches that do not overlap, since each search resumes behind the last match. The part
// must not be empty, or the search would stay at the same place and never end.
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(HeadlessRun, FiveLevelsFromAFreshFolderAgreeWithTheSavedFileAndTheAnalytics) {
    const test::TempDataFolder data;
    const std::string command = std::string(RF_EXECUTABLE) + " --headless --autoplay --levels 5 --content " +
                                RF_SOURCE_DIR + "/content --data-dir " + data.path().string() + " --events " +
                                data.File("events.jsonl") + " > " + data.File("out.txt") + " 2> " +
                                data.File("err.txt");
    // Fatal, because the files read below mean nothing if the run failed.
    ASSERT_EQ(std::system(command.c_str()), 0) << data.Read("err.txt");

    const std::vector<LevelLine> levels = ParseLevelLines(data.Read("out.txt"));
    ASSERT_EQ(levels.size(), 5u);
    int wins = 0;
    std::int64_t coins = 0;
    std::int64_t best = 0;
    const std::string analytics = data.Read("analytics.jsonl");
    for (const LevelLine& level : levels) {
        // The number shown is the saved index plus one: one more than the wins so far.
        EXPECT_EQ(level.number, wins + 1);
        const std::string name = "\"name\":\"level_" + std::to_string(level.number) + "\"";
        EXPECT_NE(
            analytics.find(std::string("{\"status\":\"") + (level.won ? "complete" : "fail") + "\"," + name),
            std::string::npos)
            << name;
        // Added only after the number was compared. Levels won, lost, won must therefore show 1,
        // 2, 2: a lost level is played again under its number.
        wins += level.won;
        coins += level.coins;
        best = std::max(best, level.score);
    }
    EXPECT_GE(wins, 3) << "the bot should win most of the first five levels";
    // The game's own start event comes once for each level played, retries included.
    EXPECT_EQ(CountOf(analytics, "{\"status\":\"start\",\"name\":\"game\"}"), 5);

    // Level index, coins and best score, in the inventory's order of first change.
    const std::string saved = data.Read("save.json");
    EXPECT_NE(saved.find("{\"type\":11,\"id\":\"\"}"), std::string::npos) << saved;
    // The bracket is left open because coins and best score may follow the level index.
    EXPECT_NE(saved.find("\"values\":[" + std::to_string(wins)), std::string::npos) << saved;
    // With no coins and no score, the level index is the only entry that ever changed, so the
    // inventory holds a single key.
    if (coins == 0 && best == 0) {
        EXPECT_EQ(CountOf(saved, "\"type\""), 1) << saved;
    }

    const std::string events = data.Read("events.jsonl");
    EXPECT_EQ(CountOf(events, "\"event\":\"warmup\""), 5); // the run stops as the fifth level ends
    EXPECT_EQ(CountOf(events, "\"event\":\"started\""), 5);
    EXPECT_EQ(CountOf(events, "\"event\":\"won\""), wins);
    // Each of the five levels ends in one of two ways, so the losses are what the wins leave over.
    EXPECT_EQ(CountOf(events, "\"event\":\"gameover\""), 5 - wins);
    EXPECT_EQ(data.Read("err.txt").find("[error]"), std::string::npos) << data.Read("err.txt");
}

} // namespace
