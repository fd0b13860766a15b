/*
 * Pins the JSON form of the save record in both directions: the exact text written, the values
 * read back, and tolerance for members the record does not know. One sample record is built in
 * code and also spelled out as text, so writing and reading are checked against the same string.
 */
#include "game/persistence/SavedData.h"

#include "platform/services/RecordJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kNewRecord =
    R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true})";
// Each key pairs with the value at the same index: 0 with 3, 11 with 1 and 10 with 120.
constexpr const char* kProgress =
    R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""},{"type":10,"id":""}],"values":[3,1,120]},"vibrationEnabled":true,"audioEnabled":false})";

// The keys go in as 0, 11, 10, which is not sorted order, so a writer that sorted them would be
// caught.
SavedData Progress() {
    SavedData data;
    data.inventory.AddReward(SavedDataTUType::CURRENCY, 3);
    data.inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    data.inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 120);
    data.audioEnabled = false;
    return data;
}

TEST(SavedDataTest, ANewRecordIsWrittenToTheByte) {
    SavedData data;
    EXPECT_EQ(engine::ToJson(data), kNewRecord);
}

TEST(SavedDataTest, KeysAreWrittenInTheOrderOfTheirFirstWrite) {
    SavedData data = Progress();
    EXPECT_EQ(engine::ToJson(data), kProgress);
}

TEST(SavedDataTest, ReadingGivesKeysEqualToTheSharedOnes) {
    SavedData data;
    engine::FromJson(kProgress, data);
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::CURRENCY), 3);
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 1);
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT), 120);
    EXPECT_TRUE(data.vibrationEnabled);
    EXPECT_FALSE(data.audioEnabled);
    // Writing the record again gives the same text, so the key order survives reading as well.
    EXPECT_EQ(engine::ToJson(data), kProgress);
}

TEST(SavedDataTest, UnknownMembersAreIgnored) {
    SavedData data;
    // Unknown members sit at the top level, inside the inventory and inside a key, so each level
    // of reading has to skip them.
    engine::FromJson(
        R"({"version":3,"inventory":{"keys":[{"type":0,"id":"","colour":"red"}],"values":[9],"extra":[]},"vibrationEnabled":false,"audioEnabled":true,"skins":{}})",
        data);
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::CURRENCY), 9);
    EXPECT_FALSE(data.vibrationEnabled);
}

} // namespace
