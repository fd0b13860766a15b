/*
 * Checks the text formatter against tables of format string, arguments and exact expected text.
 * One helper runs the tables of accepted input, while malformed input has its own loop that
 * expects std::invalid_argument. The tables go from plain items through default number output,
 * standard formats and custom pictures to alignment and brace escaping. The last test ties the
 * variadic call and the single-value conversion to the same results.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// One row: the arguments are held in a list so that rows with different argument types and counts
// fit in one table.
struct FormatCase {
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
};

void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << c.format;
}

TEST(Format, FillsItemsWithTextsBooleansAndIntegers) {
    // A null C string prints as nothing, booleans are capitalised, and a number format on a text
    // argument is ignored. The 64-bit limits show that integers do not pass through a double,
    // which would lose their last digits.
    ExpectFormats({
        {"Vibration ignored (lower or equal type {0} / {1} and delay not done {2}) ",
         {"SMALL", "SMALL", 0.05f},
         "Vibration ignored (lower or equal type SMALL / SMALL and delay not done 0.05) "},
        {"Vibrate {0}", {std::string("BIG")}, "Vibrate BIG"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"no items", {}, "no items"},
        {"{0}", {static_cast<const char*>(nullptr)}, ""},
        {"{0} {1}", {true, false}, "True False"},
        {"{0}", {-12}, "-12"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0:F2}", {"text"}, "text"},
    });
}

TEST(Format, PrintsFloatsWithSevenAndDoublesWithFifteenDigits) {
    // The digits are significant ones, not decimals: 344.93873f keeps seven and becomes 344.9387.
    // Plain notation ends where the whole part needs more digits than that, so 1234567 stays plain
    // and 1e7f turns to 1E+07; on the small side 0.0001 is plain and 0.00001 is not. 0.1 + 0.2
    // prints as 0.3 because its error lies beyond the fifteenth digit, and negative zero loses its
    // sign.
    ExpectFormats({
        {"{0}", {1.0f / 3.0f}, "0.3333333"},
        {"{0}", {344.93873f}, "344.9387"},
        {"{0}", {123456789.0f}, "1.234568E+08"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {0.0001f}, "0.0001"},
        {"{0}", {0.00001f}, "1E-05"},
        {"{0}", {100.0f}, "100"},
        {"{0}", {-2.5f}, "-2.5"},
        {"{0}", {0.1 + 0.2}, "0.3"},
        {"{0}", {1.0 / 3.0}, "0.333333333333333"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {-0.0}, "0"},
        {"{0} {1} {2}",
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<double>::infinity()},
         "NaN Infinity -Infinity"},
    });
}

TEST(Format, RoundsStandardFormatsHalfAwayFromZeroOnTheKeptDigits) {
    // Rounding has to work on the decimal digits, not on the binary value: 1.005 is stored
    // slightly below 1.005, yet F2 must give 1.01. A result that rounds to zero drops its minus
    // sign. The digits asked for with D do not count the sign, so -42 becomes -00042. P multiplies
    // by 100 first, taking -0.1234 to -12.34 and then to -12.3. X prints two's complement at the
    // width of the argument's type: eight digits for an int -1, sixteen for a 64-bit one.
    ExpectFormats({
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.01"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F0}", {-0.4}, "0"},
        {"{0:F}", {3}, "3.00"},
        {"{0:f1}", {2.25f}, "2.3"},
        {"{0:F3}", {0.0005}, "0.001"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {std::int64_t{1234567890123}}, "1,234,567,890,123"},
        {"{0:N2}", {1234.5f}, "1,234.50"},
        {"{0:N}", {-1234.567}, "-1,234.57"},
        {"{0:N2}", {-0.001}, "0.00"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:D}", {42}, "42"},
        {"{0:D5}", {42}, "00042"},
        {"{0:D5}", {-42}, "-00042"},
        {"{0:D}", {std::int64_t{1234567890123}}, "1234567890123"},
        {"{0:P0}", {0.5}, "50 %"},
        {"{0:P1}", {-0.1234}, "-12.3 %"},
        {"{0:E2}", {12345.678}, "1.23E+004"},
        {"{0:e}", {0.0}, "0.000000e+000"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0:G}", {0.5f}, "0.5"},
        {"{0:X} {1:x8}", {255, -1}, "FF ffffffff"},
        {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"{0:R} {1:R}", {0.1, 0.1 + 0.2}, "0.1 0.30000000000000004"},
    });
}

TEST(Format, AppliesCustomPictures) {
    // A float is cut to seven digits before the picture applies, so 16777216 becomes 16777220.
    // Commas behind the last digit place each divide by 1000: 12345678 with two of them is 12.3,
    // printed as 12. Semicolons separate the sections for positive, negative and zero; -0.2 rounds
    // to zero and therefore takes the third section, not the second. Quotes and a backslash turn a
    // picture character such as # into plain text.
    ExpectFormats({
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0}", {1.4}, "1"},
        {"{0:0}", {-0.4}, "0"},
        {"{0:0.0}", {0.45f}, "0.5"},
        {"{0:0}", {16777216.0f}, "16777220"},
        {"{0:00}", {34.5}, "35"},
        {"{0:0.0}", {std::int64_t{123}}, "123.0"},
        {"{0:0.0}", {-0.04}, "0.0"},
        {"{0:0.00}", {0.125f}, "0.13"},
        {"{0:0.##}", {2.5f}, "2.5"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:0000}", {42}, "0042"},
        {"{0:#,##0.00}", {1234567.891}, "1,234,567.89"},
        {"{0:#,##0}", {5}, "5"},
        {"{0:0,000}", {5}, "0,005"},
        {"{0:0,,}", {12345678}, "12"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0.0E+00}", {12345.0}, "1.2E+04"},
        {"{0:0E0}", {0.00123}, "1E-3"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:0;(0);zero}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0;(0);zero}", {-0.2}, "zero"},
        {"{0:0;(0)}", {7}, "7"},
        {"{0:#' pts'}", {3}, "3 pts"},
        {"{0:abc0}", {3}, "abc3"},
    });
}

TEST(Format, AlignsEscapesAndToleratesSpacesInItems) {
    // A positive width pads on the left, a negative one on the right, and text longer than the
    // width is not cut. The width counts characters, not bytes: the two UTF-8 bytes here are one
    // character, so width 4 adds three spaces. Doubled braces also work inside a picture, where
    // they become literal braces around the digit.
    ExpectFormats({
        {"{0,5}|{1,-5}|", {42, "ab"}, "   42|ab   |"},
        {"{0,3}", {"abcdef"}, "abcdef"},
        {"{0,-6:F1}|", {2.25f}, "2.3   |"},
        {"{0,4}", {"\xC3\xA9"}, "   \xC3\xA9"},
        {"{0 , 3 :F0}", {7.0}, "  7"},
        {"{{{0}}}", {7}, "{7}"},
        {"a}}b{{", {}, "a}b{"},
        {"{0:{{0}}}", {5}, "{5}"},
        {"{0:}", {1.5f}, "1.5"},
    });
}

TEST(Format, RejectsMalformedFormatsAndMissingArguments) {
    // The expected column stays empty because only the exception counts. Besides broken braces,
    // the rows cover an index without an argument, a space before the index (one after it is
    // accepted), an unknown format letter, and letters that do not suit the type: D and X with a
    // floating-point number, R with an integer.
    const std::vector<FormatCase> cases = {
        {"{0", {1}, ""},      {"{a}", {1}, ""},       {"}", {1}, ""},       {"{", {1}, ""},
        {"{1}", {1}, ""},     {"{0}", {}, ""},        {"{0,}", {1}, ""},    {"{0,-}", {1}, ""},
        {"{0:F2", {1}, ""},   {"{-1}", {1}, ""},      {"{ 0}", {1}, ""},    {"{0:{}", {1}, ""},
        {"{0:Z}", {1.5}, ""}, {"{0:D}", {1.5f}, ""},  {"{0:X}", {2.0}, ""}, {"{0:R}", {3}, ""},
        {"{0x}", {1}, ""},    {"{9999999}", {1}, ""},
    };
    for (const FormatCase& c : cases)
        EXPECT_THROW(FormatArgs(c.format, c.args), std::invalid_argument) << c.format;
}

TEST(Format, VariadicFormAndToStringMatchTheListForm) {
    EXPECT_EQ(Format("{0} {1} {2}", std::string("x"), 3, std::int64_t{4}), "x 3 4");
    EXPECT_EQ(Format("plain"), "plain");
    EXPECT_EQ(ToString(0.05f), "0.05");
    EXPECT_EQ(ToString(344.93873f), "344.9387");
    EXPECT_EQ(ToString(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(ToString(-0.0f), "0");
}

} // namespace
} // namespace engine
