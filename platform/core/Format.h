#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of the engine's composite format. It views text arguments rather than copying
// them, so it lives only as long as the call that formats it.
class FormatArg {
public:
    enum class Kind { Text, Bool, Integer, Float, Double };

    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    // A null text formats as nothing.
    FormatArg(const char* text)
        : kind_(Kind::Text), text_(text ? std::string_view(text) : std::string_view()) {}
    FormatArg(char c) = delete; // ambiguous between a character and a number: pass a text
    FormatArg(bool value) : kind_(Kind::Bool), flag_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : kind_(Kind::Integer), negative_(value < 0), magnitude_(Magnitude(value)),
          bytes_(static_cast<std::uint8_t>(sizeof(T))) {}
    FormatArg(float value) : kind_(Kind::Float), real_(value) {}
    FormatArg(double value) : kind_(Kind::Double), real_(value) {}

    Kind kind() const { return kind_; }
    std::string_view text() const { return text_; }
    bool flag() const { return flag_; }
    // Integers are kept as sign and magnitude, so every 64-bit value (and its minimum) is exact.
    bool negative() const { return negative_; }
    std::uint64_t magnitude() const { return magnitude_; }
    // Size of the integer's type in bytes: hexadecimal output of negatives depends on it.
    int bytes() const { return bytes_; }
    double real() const { return real_; }

private:
    template <class T>
    static std::uint64_t Magnitude(T value) {
        if constexpr (std::is_signed_v<T>) {
            const auto wideValue = static_cast<std::int64_t>(value);
            return wideValue < 0 ? 0 - static_cast<std::uint64_t>(wideValue)
                                 : static_cast<std::uint64_t>(wideValue);
        } else {
            return static_cast<std::uint64_t>(value);
        }
    }

    Kind kind_;
    std::string_view text_;
    bool flag_ = false;
    bool negative_ = false;
    std::uint64_t magnitude_ = 0;
    std::uint8_t bytes_ = 0;
    double real_ = 0;
};

// The engine's composite format: "{index[,alignment][:format]}" items replaced by the arguments,
// "{{" and "}}" for literal braces. A positive alignment right-aligns in that many characters, a
// negative one left-aligns; nothing is cut. Numbers use the invariant culture ("." decimals, ","
// groups). Standard numeric formats E, F, G, N and P (with an optional precision 0-99), D and X for
// integers, R for floats and doubles, and custom pictures ("0", "#", ".", ",", "%", "E+0", quotes,
// backslash escapes and ";" sections) are understood. Floats are reduced to 7 significant digits and doubles
// to 15 before any other rounding, which is then half away from zero on those digits. Booleans print "True"
// and "False"; texts ignore the format. Throws std::invalid_argument on a malformed format, an index beyond
// the arguments or a numeric format that does not apply to the argument (D or X of a float, an unknown
// letter).
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(format, list);
}

// The default text of a number, as "{0}" prints it: 7 significant digits of a float, 15 of a
// double, scientific from 1E+07 (float) or 1E+15 (double) up and below 1E-04.
std::string ToString(float value);
std::string ToString(double value);

} // namespace engine
