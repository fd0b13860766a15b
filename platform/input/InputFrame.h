#pragma once

#include <array>
#include <bitset>
#include <cstddef>

#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace engine {

// What the input devices report for one frame: the touches (first finger first) and the keys pressed
// and released. Fixed capacity, so a frame never allocates.
class InputFrame {
public:
    static constexpr std::size_t kMaxTouches = 10;

    // Touches beyond the capacity are dropped.
    void AddTouch(const Touch& touch) {
        if (touchCount_ < kMaxTouches) touches_[touchCount_++] = touch;
    }
    void PressKey(Key key) { pressed_.set(static_cast<std::size_t>(key)); }
    void ReleaseKey(Key key) { released_.set(static_cast<std::size_t>(key)); }
    void Clear() {
        touchCount_ = 0;
        pressed_.reset();
        released_.reset();
    }

    std::size_t TouchCount() const { return touchCount_; }
    const Touch& TouchAt(std::size_t index) const { return touches_[index]; }
    bool Pressed(Key key) const { return pressed_.test(static_cast<std::size_t>(key)); }
    bool Released(Key key) const { return released_.test(static_cast<std::size_t>(key)); }

private:
    std::array<Touch, kMaxTouches> touches_{};
    std::size_t touchCount_ = 0;
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
};

} // namespace engine
