#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// std::from_chars for floating point. The browser build's libc++ does not have it; there the C library's
// strtod reads the same digits (after the checks that keep from_chars' rules: no space, no '+').
template <class Real>
std::from_chars_result RealFromChars(const char* first, const char* last, Real& value) {
#ifdef __EMSCRIPTEN__
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    value = static_cast<Real>(read);
    return {first + (end - text.c_str()), std::errc()};
#else
    return std::from_chars(first, last, value);
#endif
}

// std::to_chars of a double, shortest round trip. In the browser build, the fewest %g digits that read
// back as the same value (the same digits; %g writes 1e+05 where to_chars writes 100000).
inline std::to_chars_result RealToChars(char* first, char* last, double value) {
#ifdef __EMSCRIPTEN__
    const auto room = static_cast<std::size_t>(last - first);
    for (int digits = 1; digits <= 17; ++digits) {
        const int written = std::snprintf(first, room, "%.*g", digits, value);
        if (written < 0 || static_cast<std::size_t>(written) >= room)
            return {last, std::errc::value_too_large};
        if (digits == 17 || std::strtod(first, nullptr) == value) return {first + written, std::errc()};
    }
    return {last, std::errc::value_too_large};
#else
    return std::to_chars(first, last, value);
#endif
}

} // namespace engine
