#include "platform/core/RunSeed.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Random;
using engine::RunSeed;

// What a run draws first: two generator seeds and three draws of the global source.
std::vector<float> FirstDraws(int seed) {
    RunSeed::Set(seed);
    const float a = static_cast<float>(RunSeed::NextGeneratorSeed());
    const float b = static_cast<float>(RunSeed::NextGeneratorSeed());
    return {a, b, Random::Value(), Random::Range(-5.0f, 5.0f), static_cast<float>(Random::Range(0, 1000))};
}

} // namespace

TEST(RunSeed, TheSameSeedGivesTheSameChainAndTheSameGlobalDraws) {
    EXPECT_EQ(FirstDraws(7), FirstDraws(7));
    EXPECT_EQ(RunSeed::Get(), 7);
    EXPECT_NE(FirstDraws(7), FirstDraws(8));
}

TEST(RunSeed, TheChainIsApartFromTheGlobalSource) {
    RunSeed::Set(7);
    const int first = RunSeed::NextGeneratorSeed();
    RunSeed::Set(7);
    for (int i = 0; i < 10; ++i)
        Random::Value(); // the game's other draws do not shift the level seeds
    EXPECT_EQ(RunSeed::NextGeneratorSeed(), first);
}

TEST(RunSeed, SeedsAreNonNegative) {
    RunSeed::Set(-3);
    EXPECT_GE(RunSeed::Get(), 0);
    for (int i = 0; i < 100; ++i)
        EXPECT_GE(RunSeed::NextGeneratorSeed(), 0);
}
