/*
 * Checks command line parsing from both sides: what valid arguments set, and which arguments are
 * refused. Parse gives a result that tests as false on failure and then leaves the reason in the
 * error string, which the tests print or check.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

// Passes many options in one call, with different numbers for each, so a value stored in the wrong
// field shows up.
TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    const auto c = CommandLine::Parse({"--autoplay",
                                       "--levels",
                                       "3",
                                       "--frames",
                                       "600",
                                       "--data-dir",
                                       "/tmp/d",
                                       "--content",
                                       "c",
                                       "--dev",
                                       "--screenshot",
                                       "s.png",
                                       "--screenshot-frame",
                                       "5",
                                       "--events",
                                       "e.jsonl",
                                       "--window",
                                       "720x1280",
                                       "--seed",
                                       "7",
                                       "--record",
                                       "t.jsonl"},
                                      error);
    // Stops the test here on failure, as the checks below dereference the result.
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->autoplay && c->dev);
    // Not among the arguments, so it must keep its default.
    EXPECT_FALSE(c->headless);
    EXPECT_EQ(c->windowWidth, 720);
    EXPECT_EQ(c->windowHeight, 1280);
    EXPECT_EQ(c->levels, 3);
    EXPECT_EQ(c->frames, 600);
    EXPECT_EQ(c->dataDir, "/tmp/d");
    EXPECT_EQ(c->contentDir, "c");
    EXPECT_EQ(c->screenshotFile, "s.png");
    EXPECT_EQ(c->screenshotFrame, 5);
    EXPECT_EQ(c->eventsFile, "e.jsonl");
    EXPECT_EQ(c->seed, 7);
    EXPECT_EQ(c->recordFile, "t.jsonl");
}

// The bare option must mean the same as naming the expert skill.
TEST(CommandLine, AutoplayTakesAnOptionalSkill) {
    const std::pair<const char*, BotSkill> cases[] = {
        {"--autoplay", BotSkill::Expert},
        {"--autoplay=expert", BotSkill::Expert},
        {"--autoplay=novice", BotSkill::Novice},
        {"--autoplay=idle", BotSkill::Idle},
    };
    for (const auto& [arg, skill] : cases) {
        std::string error;
        const auto c = CommandLine::Parse({arg}, error);
        ASSERT_TRUE(c) << arg << ": " << error;
        EXPECT_TRUE(c->autoplay) << arg;
        EXPECT_EQ(c->skill, skill) << arg;
    }
}

// Each row must be refused as a whole, even where its single options are well formed.
TEST(CommandLine, RefusesUnknownAndMalformedArguments) {
    // The rows cover unknown names, missing or empty values, numbers with trailing letters,
    // negative numbers, and window sizes that are incomplete or out of range. The seed 2147483648
    // is one more than a signed 32-bit integer holds. Other rows are about combinations: a replay
    // refuses autoplay, a seed or a recording beside it, a screenshot and its frame number need
    // each other, and headless cannot take a screenshot.
    const std::vector<std::vector<std::string>> bad = {
        {"--fly"},
        {"--autoplay="},
        {"--autoplay=pro"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--levels", "2x"},
        {"--seed"},
        {"--seed", "-7"},
        {"--seed", "2147483648"},
        {"--record"},
        {"--replay", "t.jsonl", "--autoplay"},
        {"--replay", "t.jsonl", "--seed", "3"},
        {"--replay", "t.jsonl", "--record", "u.jsonl"},
        {"--content", ""},
        {"--screenshot", "a.png"},
        {"--screenshot-frame", "3"},
        {"--window", "540"},
        {"--window", "0x960"},
        {"--window", "540x-9"},
        {"--window", "9000x960"},
        {"--headless", "--screenshot", "a.png", "--screenshot-frame", "3"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        // A refusal without a message would leave the user with no reason.
        EXPECT_FALSE(error.empty());
    }
}
