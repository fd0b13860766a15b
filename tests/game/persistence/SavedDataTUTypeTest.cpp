/*
 * Checks that a key is a category plus an id and is compared by value, so a key built on the spot
 * reaches the same inventory entry as the shared constant. It also covers how units and lists of
 * units change the counts held under those keys.
 */
#include "game/persistence/SavedDataTUType.h"

#include "game/persistence/SavedDataInventory.h"
#include "game/persistence/SavedDataTU.h"
#include "game/persistence/SavedDataTUList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(SavedDataTUTypeTest, SharedKeysHaveTheirCategoriesAndEmptyIds) {
    struct Case {
        const SavedDataTUType& key;
        int type;
    };
    // These numbers are what the save file stores as "type", so changing one would make existing
    // saves name a different key.
    const std::vector<Case> cases = {{SavedDataTUType::CURRENCY, 0},
                                     {SavedDataTUType::BEST_SCORE_DEFAULT, 10},
                                     {SavedDataTUType::NO_AD, 2},
                                     {SavedDataTUType::LEVEL_IDX, 11}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.key.type), c.type);
        EXPECT_EQ(c.key.id, "");
    }
}

TEST(SavedDataTUTypeTest, AUnitMadeFromCategoryAndIdAddressesTheSharedKey) {
    SavedDataInventory inventory;
    inventory.AddReward(SavedDataTUType::CURRENCY, 4);
    const SavedDataTU unit(SavedDataTUCategory::CURRENCY, "", 3);
    EXPECT_EQ(unit.type, SavedDataTUType::CURRENCY);
    // Paying 3 out of 4 leaves 1, and the single entry shows that no second key was made for the
    // equal one.
    EXPECT_TRUE(inventory.PayCost(unit));
    EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY), 1);
    EXPECT_EQ(inventory.Count(), 1u);
}

TEST(SavedDataTUTypeTest, IdsDifferingInLetterCaseAreDifferentKeys) {
    SavedDataInventory inventory;
    inventory.AddReward(SavedDataTU(SavedDataTUCategory::SKIN, "crown", 1));
    inventory.AddReward(SavedDataTU(SavedDataTUCategory::SKIN, "Crown", 2));
    EXPECT_EQ(inventory.GetCount(SavedDataTUType(SavedDataTUCategory::SKIN, "crown")), 1);
    EXPECT_EQ(inventory.GetCount(SavedDataTUType(SavedDataTUCategory::SKIN, "Crown")), 2);
}

TEST(SavedDataTUTypeTest, CountsWidenWithTheirSign) {
    // The lowest 32-bit int, spelled as a subtraction because 2147483648 does not fit in an int.
    // Widening without the sign would give a large positive count.
    const SavedDataTU unit(SavedDataTUType::LEVEL_IDX, -2147483647 - 1);
    EXPECT_EQ(unit.count, std::int64_t{-2147483647 - 1});
}

TEST(SavedDataTUTypeTest, AListGrantsEachUnit) {
    SavedDataInventory inventory;
    SavedDataTUList rewards;
    // Both units share one key, so their counts add up to 11 instead of the second replacing the
    // first.
    rewards.content = {SavedDataTU(SavedDataTUType::CURRENCY, 5), SavedDataTU(SavedDataTUType::CURRENCY, 6)};
    inventory.AddRewards(rewards);
    EXPECT_EQ(inventory.GetCount(SavedDataTUType::CURRENCY), 11);
}

} // namespace
