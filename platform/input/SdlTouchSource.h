#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Vec2.h"
#include "platform/input/Key.h"
#include "platform/input/TouchSource.h"

union SDL_Event;

namespace engine {

// The window's finger: the first touch of a touchscreen, or the left mouse button, which counts as one
// finger. Events gather between frames; each frame reports the finger once with its phase (Began on the
// frame it lands, Moved or Stationary, then Ended or Canceled), and the keys and text of the frame.
// A press and release that both fall between two frames still show as Began, then Ended on the next.
// Positions are screen pixels from the bottom-left corner.
class SdlTouchSource : public TouchSource {
public:
    // Pointer ids: the mouse, or a touchscreen finger's own id.
    static constexpr std::int64_t kMouse = -1;

    // Translates one window event: fingers (normalised coordinates) and the left mouse button (window
    // points, y down) become pointer calls in drawable pixels; keys the game reads and typed text join
    // the frame. Mouse events the system made up from touches are ignored: the touches come as well.
    void HandleEvent(const SDL_Event& event, Vec2 windowSize, Vec2 drawableSize);

    // A pointer that lands while another is down is ignored, and so is every event of another pointer.
    void PointerDown(std::int64_t pointer, Vec2 position);
    void PointerMove(std::int64_t pointer, Vec2 position);
    void PointerUp(std::int64_t pointer, Vec2 position);
    // The system took the touch away (the window lost focus): the finger ends as Canceled.
    void CancelTouch();
    void KeyDown(Key key) { pressed_.set(static_cast<std::size_t>(key)); }
    void KeyUp(Key key) { released_.set(static_cast<std::size_t>(key)); }
    // Typed text (UTF-8); what a frame cannot hold is dropped.
    void TypeText(std::string_view utf8);

    void BeginFrame(InputFrame& frame) override;

private:
    // Landing and Tapped: the finger is down, or was down and lifted, and the game has not seen it land.
    enum class Finger { None, Landing, Tapped, Down, Lifting, Canceling };
    static constexpr std::int64_t kNoPointer = INT64_MIN;
    static constexpr std::size_t kMaxText = 64;

    Finger finger_ = Finger::None;
    std::int64_t pointer_ = kNoPointer; // the pointer that holds the finger, until it lifts
    Vec2 landing_;                      // where the finger landed
    Vec2 position_;                     // latest position of the finger
    Vec2 reported_;                     // position reported in the last frame
    std::bitset<kKeyCount> pressed_;
    std::bitset<kKeyCount> released_;
    std::array<char, kMaxText> text_{};
    std::size_t textLength_ = 0;
};

} // namespace engine
