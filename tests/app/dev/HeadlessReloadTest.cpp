// The development mode's content reload, played by the executable itself on a copy of the content:
// a changed definition file reloads while the bot plays and the next level plays by it; a broken
// change is reported and the run goes on with the old definition.

#include "tests/support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct GameRun {
    FILE* pipe = nullptr;
    int levelLines = 0;

    // The next output line that holds part, counting the level lines on the way; false at the end.
    bool ReadUntil(const std::string& part, std::string* line = nullptr) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            const std::string text(buffer);
            if (text.rfind("level ", 0) == 0) ++levelLines;
            if (text.find(part) != std::string::npos) {
                if (line) *line = text;
                return true;
            }
        }
        return false;
    }
};

void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    in.close();
    std::ofstream(file, std::ios::trunc) << s;
}

// The largest princess food of each level's deliveries, in level order, from the events file.
std::vector<int> LargestFoodPerLevel(const std::string& events) {
    static const std::regex food(R"("food":(\d+))");
    std::vector<int> levels;
    std::istringstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"event\":\"warmup\"") != std::string::npos) levels.push_back(0);
        std::smatch m;
        if (!levels.empty() && line.find("\"event\":\"delivery\"") != std::string::npos &&
            std::regex_search(line, m, food))
            levels.back() = std::max(levels.back(), std::stoi(m[1]));
    }
    return levels;
}

TEST(HeadlessReload, AChangedDefinitionReloadsAtOnceAndTheNextLevelPlaysByIt) {
    const test::TempDataFolder data;
    const std::filesystem::path content = data.path() / "content";
    std::filesystem::copy(std::string(RF_SOURCE_DIR) + "/content", content,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path coreDef = content / "defs" / "CoreDef.json";
    const std::string command = std::string(RF_EXECUTABLE) +
                                " --dev --headless --autoplay --levels 8 --frames 40000 --content " +
                                content.string() + " --data-dir " + data.path().string() + " --events " +
                                data.File("events.jsonl") + " 2>&1";
    GameRun run{popen(command.c_str(), "r")};
    ASSERT_NE(run.pipe, nullptr);

    ASSERT_TRUE(run.ReadUntil("level 1: "));
    const Clock::time_point written = Clock::now();
    Replace(coreDef, "\"maxFood\": 20", "\"maxFood\": 3");
    ASSERT_TRUE(run.ReadUntil("content reloaded: "));
    EXPECT_LT(Clock::now() - written, std::chrono::seconds(2));
    const int levelsBeforeReload = run.levelLines;

    // Broken: the loader's own line, and the game plays on by the definition it had.
    Replace(coreDef, "\"maxFood\": 3", "\"maxFood\": \"three\"");
    std::string error;
    ASSERT_TRUE(run.ReadUntil("maxFood", &error));
    EXPECT_NE(error.find("[error] " + coreDef.string() + ": /princess/maxFood: expected an integer"),
              std::string::npos)
        << error;
    const int levelsBeforeError = run.levelLines;
    ASSERT_TRUE(run.ReadUntil("level "));
    std::string rest;
    while (run.ReadUntil("content reloaded", &rest))
        ADD_FAILURE() << "a broken file must not reload: " << rest;
    EXPECT_EQ(pclose(run.pipe), 0);
    EXPECT_GT(run.levelLines, levelsBeforeError);

    const std::vector<int> food = LargestFoodPerLevel(data.Read("events.jsonl"));
    ASSERT_GE(food.size(), static_cast<std::size_t>(levelsBeforeReload + 2));
    EXPECT_GT(food[0], 3) << "the first level plays to the authored 20";
    // The level warmed up after the reload fills its princesses at 3, broken edit or not.
    for (std::size_t level = levelsBeforeReload + 1; level < food.size(); ++level)
        EXPECT_LE(food[level], 3) << "level " << level + 1;
}

} // namespace
