/*
 * Checks how a `SerializableDictionary` travels through JSON as two parallel lists, one of keys
 * and one of values. Writing fills the lists from the map, and reading rebuilds the map from the
 * lists, rejecting lists that do not pair up or that repeat a key. A small `Holder` record carries
 * the map through `ToJson` and `FromJson`.
 */
#include "toolkit/core/SerializableDictionary.h"

#include "platform/services/RecordJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Map = Toolkit::SerializableDictionary<std::string, std::int64_t>;

// Gives the map a named field, so its two lists appear under "map" in the JSON text.
struct Holder {
    Map map;
    template <class V>
    void Fields(V& v) {
        v("map", map);
    }
};

TEST(SerializableDictionaryTest, WritesItsEntriesAsTwoListsInFirstWriteOrder) {
    Holder h;
    h.map.Set("b", 2);
    h.map.Set("a", 1);
    // Setting "b" again changes its value to 3 but keeps its first place, hence the order b, a in
    // the output.
    h.map.Set("b", 3);
    h.map.keys = {"stale"}; // replaced before writing
    EXPECT_EQ(engine::ToJson(h), R"({"map":{"keys":["b","a"],"values":[3,1]}})");
    EXPECT_EQ(h.map.keys, (std::vector<std::string>{"b", "a"}));
}

TEST(SerializableDictionaryTest, RebuildsTheMapAfterReading) {
    Holder h;
    // Reading replaces the content instead of merging into it, so this entry must be gone
    // afterwards.
    h.map.Set("old", 9);
    engine::FromJson(R"({"map":{"keys":["x","y"],"values":[5,-6]}})", h);
    ASSERT_EQ(h.map.Count(), 2u);
    EXPECT_FALSE(h.map.ContainsKey("old"));
    EXPECT_EQ(h.map.Entries()[0], (std::pair<std::string, std::int64_t>{"x", 5}));
    EXPECT_EQ(h.map.Entries()[1], (std::pair<std::string, std::int64_t>{"y", -6}));
}

struct BadListsCase {
    const char* text;
    const char* message;
};

class SerializableDictionaryBadListsTest : public ::testing::TestWithParam<BadListsCase> {};

// `FAIL` records the failure and returns from the test, so a missing error is not mistaken for one
// caught below. The message is compared in full, including the counts it contains.
TEST_P(SerializableDictionaryBadListsTest, ReadingFails) {
    Holder h;
    try {
        engine::FromJson(GetParam().text, h);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// The first two rows have lists of unequal length, once with too few values and once with too
// many. The third has matching lengths, so it passes the count check and fails on the repeated
// key.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerializableDictionaryBadListsTest,
    ::testing::Values(
        BadListsCase{R"({"map":{"keys":["x","y"],"values":[5]}})",
                     "there are 2 keys and 1 values after deserialization. Make sure that both key "
                     "and value types are serializable."},
        BadListsCase{R"({"map":{"keys":[],"values":[5]}})",
                     "there are 0 keys and 1 values after deserialization. Make sure that both key "
                     "and value types are serializable."},
        BadListsCase{R"({"map":{"keys":["x","x"],"values":[1,2]}})",
                     "An item with the same key has already been added."}));

TEST(SerializableDictionaryTest, AddRefusesAKeyAlreadyPresent) {
    Map map;
    map.Add("x", 1);
    // Unlike `Set`, `Add` does not overwrite: the second call throws and the stored value stays 1.
    EXPECT_THROW(map.Add("x", 2), std::invalid_argument);
    EXPECT_EQ(*map.Find("x"), 1);
}

} // namespace
