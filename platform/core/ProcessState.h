#pragma once

#include <memory>

namespace engine {

// The state the game keeps once per process rather than per scene (the haptics settings and handles):
// every piece is a T made on first use, which stays at the same address for the whole run. Restart()
// puts every piece back to a fresh T, as a new run of the program finds it; the test world restarts
// before each test, so no class needs a reset hook of its own.
class ProcessState {
public:
    template <class T>
    static T& Get() {
        static T* const piece = static_cast<T*>(Add(std::make_shared<T>(), &RestartPiece<T>));
        return *piece;
    }
    static void Restart();

private:
    template <class T>
    static void RestartPiece(void* piece) {
        *static_cast<T*>(piece) = T{};
    }
    static void* Add(std::shared_ptr<void> piece, void (*restart)(void*));
};

} // namespace engine
