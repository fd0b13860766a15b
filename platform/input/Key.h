#pragma once

#include <cstddef>

namespace engine {

// The keys the game reads: Escape is the phone's back button; Return and Backspace edit text fields;
// letters serve the development mode.
enum class Key {
    Escape,
    Return,
    Backspace,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

} // namespace engine
