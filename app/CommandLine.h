#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/characters/AutoPlayer.h"

// The options of the royal-feast executable.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    BotSkill skill = BotSkill::Expert; // --autoplay=expert|novice|idle; plain --autoplay is the expert
    bool dev = false;
    bool help = false;        // print the usage and stop
    bool version = false;     // print the version and stop
    std::int64_t levels = -1; // stop after this many ended levels; -1: never
    std::int64_t frames = -1; // stop after this many frames; -1: never
    std::string contentDir;   // empty: looked for (see ContentFolder)
    std::string dataDir;
    std::string eventsFile;
    std::string screenshotFile;
    std::int64_t screenshotFrame = -1;
    std::optional<int> seed; // --seed N: the run's seed; none: drawn from the clock
    std::string recordFile;  // --record FILE: the run's input and frame times, as JSON lines
    std::string replayFile;  // --replay FILE: plays such a recording back instead of a player
    int windowWidth = 540;   // --window WxH, portrait by default
    int windowHeight = 960;

    // Parses argv; on a bad argument returns nothing and sets error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
