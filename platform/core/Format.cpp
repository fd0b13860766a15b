/*
 * Expands composite format strings such as "{0,8:F2}" into text, and turns single floats and
 * doubles into text. FormatArgs walks the string once, copying literals and reading each item's
 * index, width and format; AppendArg then picks the path by the argument's kind. Apart from plain
 * and hexadecimal integers, finite numbers become a Number, a decimal digit text with a scale. It
 * is rounded before its sign and digits are written, either by a standard letter format or by a
 * custom picture that is scanned first and written in a second pass. Malformed input throws
 * std::invalid_argument.
 */
#include "platform/core/Format.h"

#include "platform/core/CharConv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

// Digits kept by default, 7 for a float and 15 for a double; 9 and 17 are enough for the text to
// read back as the same value.
constexpr int kFloatDigits = 7;
constexpr int kFloatRoundTripDigits = 9;
constexpr int kDoubleDigits = 15;
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kMaxDigits = 24;
// Item indexes and alignment widths stop growing here; anything longer is a malformed item.
constexpr int kItemNumberLimit = 1000000;

// The browser build's libc++ has no floating-point to_chars; its C library's printf rounds exactly too,
// so both builds give the same digits.
#ifdef __EMSCRIPTEN__
char* ScientificDigits(char* first, char* last, double value, int precision) {
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*e", precision, value);
    return first + std::min<std::ptrdiff_t>(written, last - first - 1);
}

#else
char* ScientificDigits(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
}
#endif

[[noreturn]] void BadFormat() {
    throw std::invalid_argument("Input string was not in a correct format.");
}
[[noreturn]] void BadIndex() {
    throw std::invalid_argument("Index (zero based) must be greater than or equal to zero and less than the "
                                "size of the argument list.");
}
[[noreturn]] void BadNumericFormat() {
    throw std::invalid_argument("The numeric format does not apply to this argument.");
}

// The character at i, or '\0' past the end: the walks below read one character ahead.
char At(std::string_view s, std::size_t i) {
    return i < s.size() ? s[i] : '\0';
}

// A number as decimal digits: value = 0.d1 d2 d3 ... * 10^scale. Trailing zeros are dropped, zero
// has no digits and no sign; the digit text is null-terminated.
struct Number {
    std::array<char, kMaxDigits + 1> digits{};
    int scale = 0;
    bool negative = false;
    int precision = 0; // significant digits the general format keeps by default

    char Digit(int i) const { return i >= 0 && i < kMaxDigits ? digits[static_cast<std::size_t>(i)] : '\0'; }
    bool IsZero() const { return digits[0] == '\0'; }
};

void TrimTrailingZeros(Number& n, int count) {
    while (count > 0 && n.digits[static_cast<std::size_t>(count - 1)] == '0')
        --count;
    n.digits[static_cast<std::size_t>(count)] = '\0';
    if (count == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

Number FromInteger(const FormatArg& arg) {
    Number n;
    char* const first = n.digits.data();
    const auto [end, ec] = std::to_chars(first, first + kMaxDigits, arg.magnitude());
    const int count = static_cast<int>(end - first);
    n.scale = count;
    n.negative = arg.negative();
    n.precision = count;
    TrimTrailingZeros(n, count);
    return n;
}

// The value correctly rounded to `significant` digits; the float's digits come from its exact value.
Number FromReal(double value, int significant) {
    char text[40];
    // One digit stands before the point in scientific text, so the precision is one less; 1234.5
    // at 7 digits gives 1.234500e+03, which ends as digits 12345 with scale 4.
    const char* const end = ScientificDigits(text, text + sizeof text, value, significant - 1);
    Number n;
    n.negative = value < 0;
    n.precision = significant;
    int count = 0;
    const char* p = text;
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') n.digits[static_cast<std::size_t>(count++)] = *p;
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so the plus is stepped over.
    if (p != end) std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
    n.scale = exponent + 1;
    TrimTrailingZeros(n, count);
    return n;
}

// Rounds to `pos` digits, half away from zero on the digit text.
void Round(Number& n, int pos) {
    int i = 0;
    while (i < pos && n.Digit(i) != '\0')
        ++i;
    // A pos below zero, or one past the stored digits, does not round up: 0.004 to one decimal has
    // pos -1 and becomes zero. At pos 0 the first digit decides, so 0.05 to one decimal becomes
    // 0.1.
    if (i == pos && n.Digit(i) >= '5') {
        // Nines turn into dropped zeros and the carry moves left; 9.95 to one decimal ends as
        // digit 1 with scale 2, which is 10.
        while (i > 0 && n.Digit(i - 1) == '9')
            --i;
        if (i > 0) {
            ++n.digits[static_cast<std::size_t>(i - 1)];
        } else {
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.Digit(i - 1) == '0')
            --i;
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    n.digits[static_cast<std::size_t>(i)] = '\0';
}

void AppendExponent(std::string& out, int value, char symbol, int minDigits, bool positiveSign) {
    out += symbol;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    char text[16];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    const int count = static_cast<int>(end - text);
    if (count < minDigits) out.append(static_cast<std::size_t>(minDigits - count), '0');
    out.append(text, end);
}

// The number must already be rounded, because digits beyond the decimals are simply left out;
// places the digit text does not reach are filled with zeros.
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
    int digPos = n.scale;
    int d = 0;
    if (digPos > 0) {
        for (int i = 0; i < digPos; ++i) {
            // The comma goes in front of a digit when the integer digits still to write are a
            // multiple of three: 1234567 gets them before 2 and before 5.
            if (grouped && i > 0 && (digPos - i) % 3 == 0) out += ',';
            out += n.Digit(d) != '\0' ? n.Digit(d++) : '0';
        }
        digPos = 0;
    } else {
        out += '0';
    }
    if (decimals <= 0) return;
    out += '.';
    if (digPos < 0) {
        const int zeros = std::min(-digPos, decimals);
        out.append(static_cast<std::size_t>(zeros), '0');
        decimals -= zeros;
    }
    for (; decimals > 0; --decimals)
        out += n.Digit(d) != '\0' ? n.Digit(d++) : '0';
}

void AppendScientific(std::string& out, const Number& n, int digits, char symbol) {
    int d = 0;
    out += n.Digit(d) != '\0' ? n.Digit(d++) : '0';
    if (digits != 1) out += '.';
    while (--digits > 0)
        out += n.Digit(d) != '\0' ? n.Digit(d++) : '0';
    // Zero has scale 0, which would otherwise show as an exponent of -1.
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, symbol, 3, true);
}

// Fixed notation, or scientific when the exponent is below -5 or not below the digit count.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char symbol) {
    int digPos = n.scale;
    // With 7 digits, 0.0001 has scale -3 and stays fixed, while 0.00001 has scale -4 and becomes
    // 1E-05; 12345678 has scale 8 and becomes 1.234568E+07.
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    int d = 0;
    if (digPos > 0) {
        do {
            out += n.Digit(d) != '\0' ? n.Digit(d++) : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (n.Digit(d) != '\0' || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        while (n.Digit(d) != '\0')
            out += n.Digit(d++);
    }
    if (scientific) AppendExponent(out, n.scale - 1, symbol, 2, true);
}

void AppendSign(std::string& out, const Number& n) {
    if (n.negative) out += '-';
}

// n is a copy because rounding changes it. The sign is written after rounding, since a value that
// rounds to zero loses it: -0.001 with F2 gives 0.00. Negative digits mean the format named none,
// and the letter's default applies.
void AppendStandard(std::string& out, Number n, char letter, int digits) {
    const bool lower = letter >= 'a';
    switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
    case 'F':
    case 'N':
        if (digits < 0) digits = 2;
        Round(n, n.scale + digits);
        AppendSign(out, n);
        AppendFixed(out, n, digits, letter == 'N' || letter == 'n');
        return;
    case 'E':
        if (digits < 0) digits = 6;
        ++digits;
        Round(n, digits);
        AppendSign(out, n);
        AppendScientific(out, n, digits, letter);
        return;
    case 'G':
        if (digits < 1) digits = n.precision;
        Round(n, digits);
        AppendSign(out, n);
        AppendGeneral(out, n, digits, lower ? 'e' : 'E');
        return;
    case 'P':
        if (digits < 0) digits = 2;
        // Moving the scale by two multiplies by 100 without touching the digits: 0.1234 becomes
        // 12.34 %.
        n.scale += 2;
        Round(n, n.scale + digits);
        AppendSign(out, n);
        AppendFixed(out, n, digits, true);
        out += " %";
        return;
    default:
        BadNumericFormat();
    }
}

// Where section `index` of a custom format starts; sections are split by ';' outside quotes. A
// missing or empty section falls back to the first.
std::size_t FindSection(std::string_view format, int index) {
    if (index == 0) return 0;
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i++];
        if (ch == '\'' || ch == '"') {
            while (i < format.size() && format[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < format.size()) ++i;
        } else if (ch == ';' && --index == 0) {
            // The returned 0 doubles as the fallback, so callers cannot tell it from the first
            // section; in "0;;z" index 1 gives 0 and index 2 gives 3.
            return i < format.size() && format[i] != ';' ? i : 0;
        }
    }
    return 0;
}

// What one section of a custom format asks for, from a first pass over it.
struct Picture {
    int digitCount = 0;          // '0' and '#' placeholders
    int decimalPos = -1;         // placeholders before the decimal point
    int firstDigit = 0x7FFFFFFF; // placeholder index of the first '0'
    int lastDigit = 0;           // placeholder count up to the last '0'
    int scaleAdjust = 0;         // powers of ten from '%' and from commas before the point
    bool groupThousands = false;
    bool scientific = false;
};

// Nothing is written here; the second pass needs the totals before it can place the first digit.
// For "#,##0.00" the result is digitCount 6, decimalPos 4, firstDigit 3, lastDigit 6 and grouping
// on.
Picture ScanPicture(std::string_view format, std::size_t start) {
    Picture p;
    int thousandPos = -1;
    int thousandCount = 0;
    for (std::size_t i = start; i < format.size() && format[i] != ';';) {
        const char ch = format[i++];
        switch (ch) {
        case '#':
            ++p.digitCount;
            break;
        case '0':
            if (p.firstDigit == 0x7FFFFFFF) p.firstDigit = p.digitCount;
            p.lastDigit = ++p.digitCount;
            break;
        case '.':
            if (p.decimalPos < 0) p.decimalPos = p.digitCount;
            break;
        case ',':
            if (p.digitCount > 0 && p.decimalPos < 0) {
                if (thousandPos >= 0) {
                    // Commas in a row share the same placeholder count and are tallied; a comma at
                    // a new position proves the earlier one stood between digits, which means
                    // grouping.
                    if (thousandPos == p.digitCount) {
                        ++thousandCount;
                        break;
                    }
                    p.groupThousands = true;
                }
                thousandPos = p.digitCount;
                thousandCount = 1;
            }
            break;
        case '%':
            p.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
            while (i < format.size() && format[i++] != ch) {
            }
            break;
        case '\\':
            if (i < format.size()) ++i;
            break;
        case 'E':
        case 'e':
            // An E is an exponent only when a zero follows, with or without a sign between; its
            // zeros are skipped so that they do not count as digit placeholders.
            if (At(format, i) == '0' ||
                ((At(format, i) == '+' || At(format, i) == '-') && At(format, i + 1) == '0')) {
                while (At(format, ++i) == '0') {
                }
                p.scientific = true;
            }
            break;
        default:
            break;
        }
    }
    if (p.decimalPos < 0) p.decimalPos = p.digitCount;
    // With "0,," both commas sit at placeholder 1, the implied point, so the scale drops by 6 and
    // 1234567 prints as 1.
    if (thousandPos >= 0) {
        // Commas right before the decimal point divide by a thousand each instead of grouping.
        if (thousandPos == p.decimalPos)
            p.scaleAdjust -= thousandCount * 3;
        else
            p.groupThousands = true;
    }
    return p;
}

// Picks the section for the value's sign, rounds to its placeholders, and moves to the zero
// section when the value rounds to zero.
std::size_t ChooseSection(std::string_view format, Number& n, Picture& p) {
    std::size_t section = FindSection(format, n.IsZero() ? 2 : n.negative ? 1 : 0);
    for (;;) {
        p = ScanPicture(format, section);
        if (n.IsZero()) {
            n.negative = false;
            n.scale = 0;
            return section;
        }
        n.scale += p.scaleAdjust;
        // The digits kept are those left of the point plus the decimal placeholders: 12.345 with
        // "0.00" has scale 2, so 2 + 3 - 1 keeps four digits.
        Round(n, p.scientific ? p.digitCount : n.scale + p.digitCount - p.decimalPos);
        if (!n.IsZero()) return section;
        const std::size_t zero = FindSection(format, 2);
        // With "0.00;(0.00);nil", -0.001 starts in the second section, rounds to zero and ends as
        // nil. When the zero section is the one already scanned, p is still right and the loop
        // ends.
        if (zero == section) return section;
        section = zero;
    }
}

void AppendCustom(std::string& out, Number n, std::string_view format) {
    Picture p;
    const std::size_t section = ChooseSection(format, n, p);
    // Both are turned into distances from the point: integer places up to firstDigit and decimal
    // places down to lastDigit show a 0 when the value has no digit. "#,##0.00" gives 1 and -2.
    const int firstDigit = p.firstDigit < p.decimalPos ? p.decimalPos - p.firstDigit : 0;
    const int lastDigit = p.lastDigit > p.decimalPos ? p.decimalPos - p.lastDigit : 0;
    bool scientific = p.scientific;
    // digPos counts places left of the point and falls by one per placeholder, reaching 0 at the
    // point. Outside scientific notation it starts at the longer of the value and the picture.
    int digPos = scientific ? p.decimalPos : std::max(n.scale, p.decimalPos);
    // Positive: digits beyond the placeholders, written at the first one; negative: placeholders
    // that have no digit of the value.
    int adjust = scientific ? 0 : n.scale - p.decimalPos;
    int d = 0;
    bool decimalWritten = false;
    // Must run before digPos is lowered. The comma follows a digit with a multiple of three places
    // after it: at digPos 4 three more come, so 1234 gives 1,234.
    const auto emitDigit = [&](char ch) {
        out += ch;
        if (p.groupThousands && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };

    // Only the first section gets an automatic minus; a separate negative section prints just what
    // it spells out.
    if (n.negative && section == 0) out += '-';
    for (std::size_t i = section; i < format.size() && format[i] != ';';) {
        const char ch = format[i++];
        // 1234 in "0" has adjust 3: 1, 2 and 3 go out here and the placeholder takes 4. The point
        // triggers it too, for pictures with no integer placeholder.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos)
                emitDigit(n.Digit(d) != '\0' ? n.Digit(d++) : '0');
        }
        switch (ch) {
        case '#':
        case '0': {
            char digit = '\0';
            // 5 in "000" has adjust -2: two placeholders pass without a digit and print 0 because
            // digPos 3 and 2 are within firstDigit 3; in "###" firstDigit is 0 and they print
            // nothing.
            if (adjust < 0) {
                ++adjust;
                digit = digPos <= firstDigit ? '0' : '\0';
            } else {
                digit = n.Digit(d) != '\0' ? n.Digit(d++) : digPos > lastDigit ? '0' : '\0';
            }
            if (digit != '\0') emitDigit(digit);
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break; // repeated points are not echoed
            // The point shows when a 0 placeholder stands after it or a digit is left to follow;
            // "0.##" prints 5 without a point.
            if (lastDigit < 0 || (p.decimalPos < p.digitCount && n.Digit(d) != '\0')) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (i < format.size() && format[i] != ch)
                out += format[i++];
            if (i < format.size()) ++i;
            break;
        case '\\':
            if (i < format.size()) out += format[i++];
            break;
        case 'E':
        case 'e': {
            const char next = At(format, i);
            const bool exponent =
                scientific && (next == '0' || ((next == '+' || next == '-') && At(format, i + 1) == '0'));
            if (!exponent) {
                out += ch;
                if (next == '+' || next == '-') out += format[i++];
                while (At(format, i) == '0')
                    out += format[i++];
                break;
            }
            int minDigits = next == '0' ? 1 : 0;
            while (At(format, ++i) == '0')
                ++minDigits;
            // decimalPos digits stand before the point, so the exponent shrinks by that many:
            // 1234.5 in "0.00E+00" has scale 4 and gives 1.23E+03.
            AppendExponent(out, n.IsZero() ? 0 : n.scale - p.decimalPos, ch, std::min(minDigits, 10),
                           next == '+');
            scientific = false;
            break;
        }
        default:
            out += ch;
            break;
        }
    }
}

// A letter with at most two digits is a standard format; anything else is a custom picture.
bool ParseStandard(std::string_view format, char& letter, int& digits) {
    letter = 'G';
    digits = -1;
    if (format.empty()) return true;
    const char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) || format.size() > 3)
        return false;
    int value = -1;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
        value = (value < 0 ? 0 : value * 10) + (format[i] - '0');
    }
    letter = first;
    digits = value;
    return true;
}

void AppendHex(std::string& out, const FormatArg& arg, bool lower, int digits) {
    // Negatives print in two's complement cut to the argument's own size: -1 in four bytes gives
    // FFFFFFFF. Eight bytes skip the mask, as shifting a 64-bit value by 64 is undefined.
    std::uint64_t bits = arg.negative() ? 0 - arg.magnitude() : arg.magnitude();
    if (arg.bytes() < 8) bits &= (std::uint64_t{1} << (8 * arg.bytes())) - 1;
    char text[20];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, bits, 16);
    const int count = static_cast<int>(end - text);
    if (count < digits) out.append(static_cast<std::size_t>(digits - count), '0');
    for (const char* c = text; c != end; ++c)
        out += lower || *c < 'a' ? *c : static_cast<char>(*c - 'a' + 'A');
}

void AppendInteger(std::string& out, const FormatArg& arg, std::string_view format) {
    char letter = 'G';
    int digits = -1;
    if (!ParseStandard(format, letter, digits)) return AppendCustom(out, FromInteger(arg), format);
    switch (letter) {
    case 'X':
    case 'x':
        return AppendHex(out, arg, letter == 'x', digits);
    case 'D':
    case 'd':
    case 'G':
    case 'g':
        // G with a digit count may have to round, so it leaves for AppendStandard: 1234 with G2
        // gives 1.2E+03.
        if ((letter == 'G' || letter == 'g') && digits > 0) break;
        if (arg.negative()) out += '-';
        {
            char text[24];
            const auto [end, ec] = std::to_chars(text, text + sizeof text, arg.magnitude());
            const int count = static_cast<int>(end - text);
            // The count excludes the sign already written: -42 with D5 gives -00042.
            if ((letter == 'D' || letter == 'd') && count < digits)
                out.append(static_cast<std::size_t>(digits - count), '0');
            out.append(text, end);
        }
        return;
    default:
        break;
    }
    AppendStandard(out, FromInteger(arg), letter, digits);
}

bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value))
        out += "NaN";
    else if (std::isinf(value))
        out += value < 0 ? "-Infinity" : "Infinity";
    else
        return false;
    return true;
}

// The shortest of the usual and the round-trip digit counts that reads back as the same value.
Number RoundTrip(double value, bool single) {
    // Tests the shorter text by reading it back. 0.1 + 0.2 as a double reads 0.3 at 15 digits,
    // which is another value, so 17 digits are used; 0.1 alone keeps 15.
    Number n = FromReal(value, single ? kFloatDigits : kDoubleDigits);
    char text[40];
    char* end = text;
    if (n.negative) *end++ = '-';
    *end++ = '.';
    for (int i = 0; n.Digit(i) != '\0'; ++i)
        *end++ = n.Digit(i);
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, n.scale).ptr;
    // Zero has no digits, so its text does not parse and back keeps this 0, which matches the
    // value.
    double back = 0;
    RealFromChars(text, end, back);
    const bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
    return same ? n : FromReal(value, single ? kFloatRoundTripDigits : kDoubleRoundTripDigits);
}

void AppendReal(std::string& out, double value, bool single, std::string_view format) {
    // Comes before the format is parsed, so NaN and the infinities ignore the format and even an
    // unsuitable letter does not throw.
    if (AppendNonFinite(out, value)) return;
    const int usual = single ? kFloatDigits : kDoubleDigits;
    char letter = 'G';
    int digits = -1;
    // A picture works on the usual digit count, so the double 2.675, whose stored value lies just
    // below that, has the digits 2675 and rounds to 2.68 with "0.00".
    if (!ParseStandard(format, letter, digits)) return AppendCustom(out, FromReal(value, usual), format);
    int significant = usual;
    switch (letter) {
    case 'D':
    case 'd':
    case 'X':
    case 'x':
        BadNumericFormat();
    case 'R':
    case 'r': {
        const Number n = RoundTrip(value, single);
        return AppendStandard(out, n, letter == 'R' ? 'G' : 'g', n.precision);
    }
    case 'E':
    case 'e':
        // Asking for more digits than the type carries shows the round-trip digits.
        if (digits > usual - 1) significant = single ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
        break;
    case 'G':
    case 'g':
        if (digits > usual) significant = single ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
        break;
    default:
        break;
    }
    AppendStandard(out, FromReal(value, significant), letter, digits);
}

void AppendArg(std::string& out, const FormatArg& arg, std::string_view format) {
    switch (arg.kind()) {
    case FormatArg::Kind::Text:
        out += arg.text();
        return;
    case FormatArg::Kind::Bool:
        out += arg.flag() ? "True" : "False";
        return;
    case FormatArg::Kind::Integer:
        return AppendInteger(out, arg, format);
    case FormatArg::Kind::Float:
        return AppendReal(out, arg.real(), true, format);
    case FormatArg::Kind::Double:
        return AppendReal(out, arg.real(), false, format);
    }
}

// Characters of UTF-8 text, for alignment widths.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Reads a run of decimal digits at pos; the item must go on after it.
int ReadNumber(std::string_view format, std::size_t& pos) {
    int value = 0;
    char ch = At(format, pos);
    // The caller has checked that the first character is a digit. Stopping at the limit keeps
    // value below ten million, so it cannot overflow; digits left over make a later check throw.
    do {
        value = value * 10 + (ch - '0');
        if (++pos == format.size()) BadFormat();
        ch = format[pos];
    } while (ch >= '0' && ch <= '9' && value < kItemNumberLimit);
    return value;
}

void SkipSpaces(std::string_view format, std::size_t& pos) {
    while (At(format, pos) == ' ')
        ++pos;
}

// Copies literal text up to the next item, undoubling braces; returns false at the end.
bool AppendLiteral(std::string& out, std::string_view format, std::size_t& pos) {
    while (pos < format.size()) {
        const char ch = format[pos++];
        if (ch == '}' || ch == '{') {
            if (At(format, pos) == ch) {
                ++pos;
            } else if (ch == '}') {
                BadFormat();
            } else {
                --pos;
                return true;
            }
        }
        out += ch;
    }
    return false;
}

// The item's format text after ':', undoubling braces, up to the closing brace.
std::string ReadItemFormat(std::string_view format, std::size_t& pos) {
    std::string text;
    for (;;) {
        if (pos == format.size()) BadFormat();
        const char ch = format[pos++];
        if (ch == '{' || ch == '}') {
            // A doubled brace wins over a closing one: "{0:0}}}" has the format "0}".
            if (At(format, pos) == ch) {
                ++pos;
            } else if (ch == '{') {
                BadFormat();
            } else {
                --pos; // the caller checks the closing brace
                return text;
            }
        }
        text += ch;
    }
}

} // namespace

// Throws on malformed input or an index with no argument, and then returns no partial text;
// arguments that no item names are ignored.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t pos = 0;
    while (AppendLiteral(out, format, pos)) {
        ++pos; // the opening brace
        if (At(format, pos) < '0' || At(format, pos) > '9') BadFormat();
        const int index = ReadNumber(format, pos);
        if (static_cast<std::size_t>(index) >= args.size()) BadIndex();
        SkipSpaces(format, pos);
        bool left = false;
        int width = 0;
        if (At(format, pos) == ',') {
            ++pos;
            SkipSpaces(format, pos);
            if (At(format, pos) == '-') {
                left = true;
                ++pos;
            }
            if (At(format, pos) < '0' || At(format, pos) > '9') BadFormat();
            width = ReadNumber(format, pos);
        }
        SkipSpaces(format, pos);
        std::string itemFormat;
        if (At(format, pos) == ':') itemFormat = ReadItemFormat(format, ++pos);
        if (At(format, pos) != '}') BadFormat();
        ++pos;

        const std::size_t start = out.size();
        AppendArg(out, args[static_cast<std::size_t>(index)], itemFormat);
        // Only the text just added is measured. A result longer than the width is kept whole.
        const std::size_t length = CodePoints(std::string_view(out).substr(start));
        if (length < static_cast<std::size_t>(width)) {
            const std::size_t pad = static_cast<std::size_t>(width) - length;
            // 3.14 with "{0,6:F1}" gives three spaces and 3.1; a minus before the width puts the
            // spaces after it.
            if (left)
                out.append(pad, ' ');
            else
                out.insert(start, pad, ' ');
        }
    }
    return out;
}

// The empty format means G at 7 digits, so the text may not read back as the same float; the R
// format gives that.
std::string ToString(float value) {
    std::string out;
    AppendReal(out, value, true, {});
    return out;
}

std::string ToString(double value) {
    std::string out;
    AppendReal(out, value, false, {});
    return out;
}

} // namespace engine
