/*
 * Checks an inventory that maps a key, made of a type and a text id, to a signed 64-bit count.
 * SetCount and AddReward write counts, PayCost subtracts only when HasCost would agree, and reads
 * leave the contents alone. Counts are plain signed numbers with no floor at zero, and entries
 * stay in the order in which their keys were first written.
 */
#include "toolkit/Inventory/Inventory.h"

#include "toolkit/Inventory/TUTypeStrId.h"
#include "toolkit/Inventory/TransactionUnit.h"
#include "toolkit/Inventory/TransactionUnitList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Kind { Coin = 0, Gem = 5 };

using Key = Toolkit::Inventory::TUTypeStrId<Kind>;
using Unit = Toolkit::Inventory::TransactionUnit<Key>;
using Bag = Toolkit::Inventory::Inventory<Key>;

const Key kCoin{Kind::Coin, ""};
const Key kGem{Kind::Gem, "red"};

TEST(InventoryKeyTest, EqualByTypeAndExactId) {
    struct Case {
        Key a, b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {{Kind::Gem, "red"}, {Kind::Gem, "red"}, true},
        {{Kind::Gem, "red"}, {Kind::Gem, "Red"}, false},
        {{Kind::Gem, ""}, {Kind::Coin, ""}, false},
        {{Kind::Gem, ""}, {Kind::Gem, " "}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.id << " / " << c.b.id;
        EXPECT_EQ(c.a != c.b, !c.equal);
        // Only equal keys are bound to share a hash; unequal ones may collide, so nothing is asked
        // of them.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
}

TEST(InventoryTest, GetCountOfAnUnwrittenKeyIsZeroAndAddsNothing) {
    const Bag bag;
    EXPECT_EQ(bag.GetCount(kCoin), 0);
    EXPECT_FALSE(bag.ContainsKey(kCoin));
    EXPECT_EQ(bag.Count(), 0u);
}

TEST(InventoryTest, AKeyBuiltAnewAddressesTheSameCount) {
    Bag bag;
    bag.AddReward(kGem, 2);
    // Put together at run time, so the match rests on the text and not on a shared string; 2 + 3 =
    // 5 lands in one entry.
    bag.AddReward(Key(Kind::Gem, std::string("re") + "d"), 3);
    EXPECT_EQ(bag.GetCount(kGem), 5);
    EXPECT_EQ(bag.GetCount(Key(Kind::Gem, "RED")), 0);
    EXPECT_EQ(bag.Count(), 1u);
}

TEST(InventoryTest, CostsOfZeroAlwaysSucceedWithoutAddingTheKey) {
    Bag bag;
    EXPECT_TRUE(bag.HasCost(Unit(kCoin, 0)));
    // Paying 0 passes because an absent key counts as 0, but it must not leave a zero entry
    // behind.
    EXPECT_TRUE(bag.PayCost(Unit(kCoin, 0)));
    EXPECT_FALSE(bag.ContainsKey(kCoin));
}

TEST(InventoryTest, PayCost) {
    struct Case {
        std::optional<std::int64_t> stored;
        std::int64_t cost;
        bool paid;
        std::optional<std::int64_t> left; // absent: the key is still absent
    };
    const std::vector<Case> cases = {
        {3, 5, false, 3},  {5, 5, true, 0}, {8, 5, true, 3}, {std::nullopt, 1, false, std::nullopt},
        {-4, -6, true, 2}, // a negative cost is a plain signed comparison and subtraction
    };
    // HasCost and PayCost must agree. A refused payment changes nothing: 3 against a cost of 5
    // stays 3. The negative case passes because -4 >= -6, and leaves -4 - (-6) = 2.
    for (const Case& c : cases) {
        Bag bag;
        if (c.stored) bag.SetCount(kCoin, *c.stored);
        EXPECT_EQ(bag.HasCost(Unit(kCoin, c.cost)), c.paid);
        EXPECT_EQ(bag.PayCost(Unit(kCoin, c.cost)), c.paid);
        EXPECT_EQ(bag.ContainsKey(kCoin), c.left.has_value());
        EXPECT_EQ(bag.GetCount(kCoin), c.left.value_or(0));
    }
}

TEST(InventoryTest, NegativeRewardOnAnAbsentKeyIsStoredAsIs) {
    Bag bag;
    bag.AddReward(kCoin, -4);
    EXPECT_EQ(bag.GetCount(kCoin), -4);
    EXPECT_FALSE(bag.HasCost(Unit(kCoin, 1)));
}

TEST(InventoryTest, AddRewardsAddsEveryUnitInOrder) {
    Bag bag;
    Toolkit::Inventory::TransactionUnitList<Unit> rewards;
    rewards.content = {Unit(kGem, 2), Unit(kCoin, 10), Unit(kGem, 3)};
    bag.AddRewards(rewards);
    EXPECT_EQ(bag.GetCount(kGem), 5);
    EXPECT_EQ(bag.GetCount(kCoin), 10);
    // Three units but two keys: the second gem unit adds to the first entry and does not append
    // another.
    ASSERT_EQ(bag.Entries().size(), 2u);
    EXPECT_EQ(bag.Entries()[0].first, kGem);
}

TEST(InventoryTest, KeysKeepTheOrderOfTheirFirstWrite) {
    Bag bag;
    bag.SetCount(kGem, 1);
    bag.AddReward(kCoin, 1);
    // Replaces 1 with 7 in place; the gem stays ahead of the coin.
    bag.SetCount(kGem, 7);
    ASSERT_EQ(bag.Entries().size(), 2u);
    EXPECT_EQ(bag.Entries()[0].first, kGem);
    EXPECT_EQ(bag.Entries()[0].second, 7);
    EXPECT_EQ(bag.Entries()[1].first, kCoin);
}

TEST(InventoryTest, CountsAreNotClampedAndWrapAtTheRangeEnd) {
    Bag bag;
    bag.SetCount(kCoin, std::numeric_limits<std::int64_t>::max());
    // Overflow of a plain signed addition is undefined in C++, so the wrap from the largest value
    // to the smallest needs arithmetic that defines it.
    bag.AddReward(kCoin, 1);
    EXPECT_EQ(bag.GetCount(kCoin), std::numeric_limits<std::int64_t>::min());
}

} // namespace
