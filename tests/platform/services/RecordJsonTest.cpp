/*
 * Checks the conversion of records to JSON text and back. A record lists its members once, in a
 * Fields template that passes each name and member to a visitor. ToJson writes them in that order,
 * and FromJson fills those it finds by name. Text that is malformed, of the wrong type or out of
 * range must throw JsonError and not load as a changed value.
 */
#include "platform/services/RecordJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::FromJson;
using engine::JsonError;
using engine::ToJson;

namespace {

// Square is 7 and not 1, so the tests can tell that the number of the enumerator is stored, not
// its position or name.
enum class Shape { Round = 0, Square = 7 };

struct Tag {
    Shape shape = Shape::Round;
    std::string label;

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("label", label);
    }
};

// Every kind a saved record uses, in a deliberately unsorted member order.
struct Record {
    bool zeta = true;
    std::int32_t alpha = 0;
    std::int64_t big = 0;
    double ratio = 0.0;
    std::string text;
    std::vector<Tag> tags;
    std::vector<std::int64_t> counts;

    // The order of these calls is the order of members in the text, so moving one breaks the
    // comparison with kSampleText.
    template <class V>
    void Fields(V& v) {
        v("zeta", zeta);
        v("alpha", alpha);
        v("big", big);
        v("ratio", ratio);
        v("text", text);
        v("tags", tags);
        v("counts", counts);
    }
};

Record Sample() {
    Record r;
    r.zeta = false;
    r.alpha = -3;
    // This is 2^53 + 1; a detour through a double would turn it into 9007199254740992.
    r.big = 9007199254740993; // beyond a double's exact integers
    r.ratio = 0.5;
    r.text = "é \"q\"";
    r.tags = {{Shape::Square, "a"}, {Shape::Round, ""}};
    r.counts = {1, -2};
    return r;
}

constexpr const char* kSampleText =
    "{\"zeta\":false,\"alpha\":-3,\"big\":9007199254740993,\"ratio\":0.5,\"text\":\"é \\\"q\\\"\","
    "\"tags\":[{\"shape\":7,\"label\":\"a\"},{\"shape\":0,\"label\":\"\"}],\"counts\":[1,-2]}";

TEST(RecordJsonTest, WritesMembersInFieldOrderInCompactForm) {
    Record r = Sample();
    EXPECT_EQ(ToJson(r), kSampleText);
}

TEST(RecordJsonTest, ReadsWhatItWrote) {
    Record r;
    FromJson(kSampleText, r);
    Record expected = Sample();
    EXPECT_TRUE(engine::FieldsEqual(r, expected));
}

TEST(RecordJsonTest, IgnoresUnknownMembersAndKeepsMissingFields) {
    Record r;
    r.text = "kept";
    // Names match by exact case, so "Alpha" counts as unknown and its 9 does not replace the 4.
    FromJson(R"({"extra":{"deep":[1]},"alpha":4,"Alpha":9})", r);
    EXPECT_EQ(r.alpha, 4);
    EXPECT_EQ(r.text, "kept");
    EXPECT_TRUE(r.zeta);
}

class RecordJsonBadTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordJsonBadTextTest, Throws) {
    Record r;
    EXPECT_THROW(FromJson(GetParam(), r), JsonError);
}

// The numeric cases sit at or past the limits: -2147483649 is one below the 32-bit minimum,
// 9223372036854775808 one above the 64-bit maximum, and 1e400 is too large for a double. The shape
// 4294967296 is 2^32, which would become 0, and thus Round, if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, RecordJsonBadTextTest,
                         ::testing::Values("", "{\"alpha\":1", "[1,2]", "{\"alpha\":1.5}",
                                           "{\"alpha\":\"1\"}", "{\"zeta\":1}", "{\"text\":null}",
                                           "{\"tags\":{}}", "{\"tags\":[{\"shape\":\"Square\"}]}",
                                           "{\"counts\":[true]}", "{\"alpha\":3000000000}",
                                           "{\"alpha\":-2147483649}", "{\"big\":9223372036854775808}",
                                           "{\"big\":18446744073709551615}", "{\"ratio\":1e400}",
                                           "{\"tags\":[{\"shape\":4294967296}]}"));

// Saved text nested deeper than any record is refused before it is copied or visited.
TEST(RecordJsonTest, DeeplyNestedTextIsBadText) {
    Record r;
    const std::string deep = "{\"extra\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_THROW(FromJson(deep, r), JsonError);
    // Moderate nesting in an unknown member is still accepted, so the limit lies above this depth.
    EXPECT_NO_THROW(FromJson("{\"extra\":" + std::string(60, '[') + std::string(60, ']') + "}", r));
}

// A value this build does not know for an enumeration (a newer game's category) loads as it is.
TEST(RecordJsonTest, AnUnknownEnumerationValueInItsTypesRangeLoads) {
    Record r;
    // The value of "big" is the lowest a 64-bit integer holds and must load, unlike the
    // out-of-range numbers among the bad texts.
    FromJson(R"({"tags":[{"shape":42,"label":"new"}],"big":-9223372036854775808})", r);
    ASSERT_EQ(r.tags.size(), 1u);
    EXPECT_EQ(static_cast<int>(r.tags[0].shape), 42);
    EXPECT_EQ(r.big, INT64_MIN);
}

} // namespace
