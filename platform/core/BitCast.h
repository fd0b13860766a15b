#pragma once

#include <bit>

// std::bit_cast, which the browser build's libc++ does not have yet; the compiler's builtin is the same.
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
