#include "game/characters/AutoPlayer.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/flow/CoreController.h"
#include "game/level/Section.h"
#include "game/princess/Princess.h"
#include "platform/core/Random.h"
#include "platform/core/RunSeed.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "tests/support/Scenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr float kThreeMinutes = 180;

// Plays that arena instead of the drawn one.

// The auto player steers team 0 frame by frame; true when the level ended in time.
bool PlayWithAutoPlayer(test::Scenario& s, float maxSeconds, AutoPlayer& bot) {
    const float end = engine::Time::Now() + maxSeconds;
    while (engine::Time::Now() < end) {
        bot.Update();
        s.Frames(1);
        if (s.core().winnerPrincess.IsSet()) return true;
    }
    return false;
}

bool PlayWithAutoPlayer(test::Scenario& s, float maxSeconds) {
    AutoPlayer bot(s.core(), s.touchSource());
    return PlayWithAutoPlayer(s, maxSeconds, bot);
}

std::string FoodOfEveryPrincess(CoreController& core) {
    std::string text;
    for (const auto& p : core.AllPrincess)
        text += std::to_string(p->currentFood) + " ";
    return text;
}

} // namespace

TEST(AutoPlayerScenario, ThreeAITeamsWithoutPlayerInputFillAnAIPrincessWithinThreeMinutes) {
    engine::Random::InitState(12);
    test::Scenario s;
    s.Warmup(12);
    ASSERT_EQ(s.core().AllPrincess.size(), 4u);
    s.Go();
    ASSERT_TRUE(s.RunUntilLevelEnds(kThreeMinutes)) << "food: " << FoodOfEveryPrincess(s.core());
    const Princess& winner = *s.core().winnerPrincess;
    EXPECT_NE(&winner, s.core().AllPrincess[0].TryGet()) << "the idle player cannot win";
    EXPECT_GE(winner.currentFood, s.core().def->princess.maxFood);
}

// The seed of the engine's random source: spawns, throws and the AI's choices repeat with it.
class AutoPlayerOnMeadow : public ::testing::TestWithParam<int> {};

TEST_P(AutoPlayerOnMeadow, WinsTheFirstLevelAgainstOneAIWithinThreeMinutes) {
    engine::Random::InitState(GetParam());
    test::Scenario s;
    s.Warmup(0, "Meadow");
    ASSERT_EQ(s.core().CurrentLevelTemplates().size(), 1u);
    ASSERT_EQ(s.core().AllPrincess.size(), 2u);
    s.Go();
    ASSERT_TRUE(PlayWithAutoPlayer(s, kThreeMinutes)) << "food: " << FoodOfEveryPrincess(s.core());
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[0]) << "food: " << FoodOfEveryPrincess(s.core());
    EXPECT_GE(s.core().AllPrincess[0]->currentFood, s.core().def->princess.maxFood);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoPlayerOnMeadow, ::testing::Range(1, 6));

TEST(BotSkill, IsNamedByItsCommandLineWord) {
    const std::pair<const char*, std::optional<BotSkill>> cases[] = {
        {"expert", BotSkill::Expert}, {"novice", BotSkill::Novice}, {"idle", BotSkill::Idle},
        {"", std::nullopt},           {"Expert", std::nullopt},     {"pro", std::nullopt},
    };
    for (const auto& [name, skill] : cases)
        EXPECT_EQ(BotSkillNamed(name), skill) << name;
}

namespace {

engine::Vec3 PlayerRunnerAt(test::Scenario& s) {
    return s.core().CurrentPlayer->character->mover->Node().Position();
}

// Plays a few seconds of the first level with a bot of that skill and the given seed; where the
// player's runner ends up.
engine::Vec3 PlayFor(BotSkill skill, int seed, float seconds, engine::Vec3* start = nullptr) {
    engine::RunSeed::Set(seed);
    test::Scenario s;
    s.Warmup(0, "Meadow");
    AutoPlayer bot(s.core(), s.touchSource(), skill);
    s.Go();
    if (start) *start = PlayerRunnerAt(s);
    const float end = engine::Time::Now() + seconds;
    while (engine::Time::Now() < end) {
        bot.Update();
        s.Frames(1);
    }
    return PlayerRunnerAt(s);
}

} // namespace

TEST(AutoPlayerSkills, TheIdleBotNeverSteers) {
    engine::Vec3 start;
    const engine::Vec3 end = PlayFor(BotSkill::Idle, 3, 5, &start);
    EXPECT_LT(engine::Vec3::Distance(start, end), 0.05f);
}

TEST(AutoPlayerSkills, TheNoviceReactsLateAndASeededRunRepeats) {
    engine::Vec3 start;
    const engine::Vec3 early =
        PlayFor(BotSkill::Novice, 4, AutoPlayer::kNoviceReactionSeconds * 0.8f, &start);
    EXPECT_LT(engine::Vec3::Distance(start, early), 0.05f) << "moved before it could have seen anything";
    const engine::Vec3 a = PlayFor(BotSkill::Novice, 4, 6);
    const engine::Vec3 b = PlayFor(BotSkill::Novice, 4, 6);
    EXPECT_GT(engine::Vec3::Distance(start, a), 1.0f);
    EXPECT_LT(engine::Vec3::Distance(a, b), 1e-3f);
}

// The bot holds the core controller by a ref: once it is gone, the finger lifts and nothing else runs.
TEST(AutoPlayerScenario, ABotWhoseCoreControllerIsGoneLiftsItsFingerAndStops) {
    test::Scenario s;
    s.Warmup(0);
    s.Go();
    AutoPlayer bot(s.core(), s.touchSource());
    for (int i = 0; i < 30; ++i) {
        bot.Update();
        s.Frames(1);
    }
    ASSERT_TRUE(s.touches().FingerDown()) << "the bot was steering";
    engine::Scene::DestroyImmediate(s.core());
    bot.Update();
    s.Frames(2);
    EXPECT_FALSE(s.touches().FingerDown());
    EXPECT_TRUE(s.touches().Done());
}

// The first level teaches: left alone, the player still has a minute before the rival's princess is
// full, and a first-time player wins it.
class TheFirstLevel : public ::testing::TestWithParam<int> {};

TEST_P(TheFirstLevel, LeavesAnIdlePlayerAMinute) {
    engine::Random::InitState(GetParam());
    test::Scenario s;
    s.Warmup(0);
    ASSERT_EQ(s.core().CurrentLevelTemplates().at(0)->GetSceneObject().GetName(), "Garden");
    s.Go();
    EXPECT_FALSE(s.RunUntilLevelEnds(60)) << "food: " << FoodOfEveryPrincess(s.core());
}

TEST_P(TheFirstLevel, IsWonByANovice) {
    engine::Random::InitState(GetParam());
    test::Scenario s;
    s.Warmup(0);
    AutoPlayer bot(s.core(), s.touchSource(), BotSkill::Novice);
    s.Go();
    ASSERT_TRUE(PlayWithAutoPlayer(s, kThreeMinutes, bot)) << "food: " << FoodOfEveryPrincess(s.core());
    EXPECT_EQ(s.core().winnerPrincess, s.core().AllPrincess[0]) << "food: " << FoodOfEveryPrincess(s.core());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TheFirstLevel, ::testing::Range(1, 4));
