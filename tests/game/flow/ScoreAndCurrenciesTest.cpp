/*
 * Checks the two running totals of a level, coins and score, together with the events that report
 * them. Each test listens to a controller, drives it and compares the reported amounts with the
 * stored total.
 */
#include "game/flow/CoreCurrenciesController.h"
#include "game/flow/ScoreController.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

TEST(CoreCurrencies, MultiplyingPaysOnlyTheExtraCoinsAndOnlyOnce) {
    const struct {
        int multiplier;
        int won;
        int extra;
        int total;
    } cases[] = {{3, 10, 20, 30}, {1, 10, 0, 10}, {0, 10, -10, 0}, {3, 0, 0, 0}};
    // The extra is won * (multiplier - 1): 10 coins times 3 pay 20 more. A multiplier of 0 takes
    // the 10 back.
    for (const auto& c : cases) {
        CoreCurrenciesController coins;
        coins.Setup(CoreCurrenciesDef{c.multiplier});
        coins.WinCurrency(c.won, {});
        std::vector<int> paid;
        int multiplied = 0;
        // Subscribed after the first win, so the list holds the extra alone.
        coins.onWinCurrencies.Add([&](int n, engine::Ref<engine::SceneObject>) { paid.push_back(n); });
        coins.onMultiplyCurrencies.Add([&] { ++multiplied; });
        coins.MultiplyCurrencies({});
        coins.MultiplyCurrencies({});
        EXPECT_THAT(paid, ::testing::ElementsAre(c.extra)) << "multiplier " << c.multiplier;
        EXPECT_EQ(coins.CurrenciesWon(), c.total);
        EXPECT_EQ(multiplied, 1);
        EXPECT_TRUE(coins.CurrenciesMultiplied());
        coins.Reset();
        EXPECT_EQ(coins.CurrenciesWon(), 0);
        EXPECT_FALSE(coins.CurrenciesMultiplied());
    }
}

TEST(ScoreController, KeepsTheWholeIncreaseAndReportsItsLow32Bits) {
    test::TestWorld world;
    const engine::Ref<ScoreController> score = world.CreateWith<ScoreController>("Score");
    std::vector<int> reported;
    score->onScore.AddListener(
        [&](int inc, engine::Ref<engine::SceneObject>, ScoreType) { reported.push_back(inc); });
    score->IncScore(5, {}, ScoreType::DEFAULT_SCORE);
    // The low 32 bits of 2^32 + 7 are 7, which is what the int listener receives, while the total
    // keeps the full amount.
    score->IncScore((std::int64_t{1} << 32) + 7, {}, ScoreType::DEFAULT_SCORE);
    EXPECT_EQ(score->Score(), 5 + (std::int64_t{1} << 32) + 7);
    EXPECT_THAT(reported, ::testing::ElementsAre(5, 7));
    score->Reset();
    EXPECT_EQ(score->Score(), 0);
}
