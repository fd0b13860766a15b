#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string_view>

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
    // Text typed this frame (UTF-8), for text fields; what does not fit the capacity is dropped.
    void AppendText(std::string_view utf8) {
        for (const char c : utf8)
            if (textLength_ < kMaxText) text_[textLength_++] = c;
    }
    void Clear() {
        touchCount_ = 0;
        textLength_ = 0;
        pressed_.reset();
        released_.reset();
    }

    std::size_t TouchCount() const { return touchCount_; }
    const Touch& TouchAt(std::size_t index) const { return touches_[index]; }
    bool Pressed(Key key) const { return pressed_.test(static_cast<std::size_t>(key)); }
    bool Released(Key key) const { return released_.test(static_cast<std::size_t>(key)); }
    std::string_view Text() const { return {text_.data(), textLength_}; }

private:
    std::array<Touch, kMaxTouches> touches_{};
    std::size_t touchCount_ = 0;
    static constexpr std::size_t kMaxText = 64;
    std::array<char, kMaxText> text_{};
    std::size_t textLength_ = 0;
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
};

} // namespace engine
