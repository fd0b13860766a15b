/*
 * Gathers SDL window events into one finger, a set of keys and a text buffer, and hands them over
 * once per frame. HandleEvent converts coordinates and passes each event to a pointer, key or text
 * method, which only records state. BeginFrame later writes that state into the frame and moves
 * the finger on. Both sides share finger_: events take it from None to Landing or Tapped and from
 * Down to Lifting or Canceling, while BeginFrame turns Landing into Down, Tapped into Lifting, and
 * the two ending states back into None.
 */
#include "platform/input/SdlTouchSource.h"

#include "platform/input/InputFrame.h"

#include <SDL.h>

#include <optional>

namespace engine {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    default:
        break;
    }
    // SDL's letter keycodes are the consecutive ASCII codes, so SDLK_c gives Key::A + 2. This
    // relies on Key listing its letters in order without gaps.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    return std::nullopt;
}

} // namespace

void SdlTouchSource::HandleEvent(const SDL_Event& event, Vec2 windowSize, Vec2 drawableSize) {
    // Pixels per window point: 800 points over 1600 pixels give 2. A window size of zero falls
    // back to 1 instead of dividing by zero.
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
    // SDL counts y downwards, so it is flipped after scaling: y = 100 at scale 2 in a drawable
    // 1200 high becomes 1200 - 200 = 1000.
    const auto mouseAt = [&](int x, int y) {
        return Vec2{static_cast<float>(x) * sx, drawableSize.y - static_cast<float>(y) * sy};
    };
    const auto fingerAt = [&](float x, float y) {
        return Vec2{x * drawableSize.x, (1.0f - y) * drawableSize.y};
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            PointerDown(kMouse, mouseAt(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        // Motion also arrives with no button held; PointerMove drops it, because pointer_ is
        // kMouse only between an accepted press and its release.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            PointerMove(kMouse, mouseAt(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            PointerUp(kMouse, mouseAt(event.button.x, event.button.y));
        break;
    case SDL_FINGERDOWN:
        PointerDown(static_cast<std::int64_t>(event.tfinger.fingerId),
                    fingerAt(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        PointerMove(static_cast<std::int64_t>(event.tfinger.fingerId),
                    fingerAt(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        PointerUp(static_cast<std::int64_t>(event.tfinger.fingerId),
                  fingerAt(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_KEYDOWN:
        // A held key sends further down events marked as repeats; only the first one counts as a
        // press.
        if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) KeyDown(*key);
        break;
    case SDL_KEYUP:
        if (const auto key = KeyOf(event.key.keysym.sym)) KeyUp(*key);
        break;
    case SDL_TEXTINPUT:
        TypeText(event.text.text);
        break;
    default:
        break;
    }
}

void SdlTouchSource::PointerDown(std::int64_t pointer, Vec2 position) {
    // A finger whose end the game has not seen yet keeps its place until then.
    if (finger_ != Finger::None) return;
    finger_ = Finger::Landing;
    pointer_ = pointer;
    // Moves before the next frame change position_ only, so Began can still report where the
    // finger landed.
    landing_ = position_ = position;
}

void SdlTouchSource::PointerMove(std::int64_t pointer, Vec2 position) {
    if (pointer != pointer_) return;
    if (finger_ == Finger::Landing || finger_ == Finger::Down) position_ = position;
}

void SdlTouchSource::PointerUp(std::int64_t pointer, Vec2 position) {
    if (pointer != pointer_ || (finger_ != Finger::Landing && finger_ != Finger::Down)) return;
    position_ = position;
    // Letting go of the pointer here keeps its later moves from changing the end position. The
    // finger itself stays taken until BeginFrame has reported the end.
    pointer_ = kNoPointer;
    finger_ = finger_ == Finger::Landing ? Finger::Tapped : Finger::Lifting;
}

// A finger that is already Lifting keeps its Ended, since it rose before the touch was taken away.
void SdlTouchSource::CancelTouch() {
    pointer_ = kNoPointer;
    switch (finger_) {
    case Finger::Landing:
    case Finger::Tapped:
        finger_ = Finger::None;
        break; // the game never saw it
    case Finger::Down:
        finger_ = Finger::Canceling;
        break;
    default:
        break;
    }
}

void SdlTouchSource::TypeText(std::string_view utf8) {
    for (const char c : utf8)
        if (textLength_ < kMaxText) text_[textLength_++] = c;
}

void SdlTouchSource::BeginFrame(InputFrame& frame) {
    // A key pressed and released between two frames has both bits set, so the frame gets the press
    // and then the release.
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        if (pressed_.test(k)) frame.PressKey(static_cast<Key>(k));
        if (released_.test(k)) frame.ReleaseKey(static_cast<Key>(k));
    }
    pressed_.reset();
    released_.reset();
    frame.AppendText({text_.data(), textLength_});
    textLength_ = 0;

    switch (finger_) {
    case Finger::None:
        return;
    case Finger::Landing:
    case Finger::Tapped:
        frame.AddTouch({0, landing_, {}, TouchPhase::Began});
        // Travel since the landing goes into the next delta: a finger that lands at x = 100 and
        // slides to 110 before the frame reports Began at 100, then a delta of 10.
        reported_ = landing_;
        finger_ = finger_ == Finger::Tapped ? Finger::Lifting : Finger::Down;
        return;
    case Finger::Down: {
        const Vec2 delta = position_ - reported_;
        frame.AddTouch({0, position_, delta, delta.Equals({}) ? TouchPhase::Stationary : TouchPhase::Moved});
        reported_ = position_;
        return;
    }
    case Finger::Lifting:
    case Finger::Canceling:
        frame.AddTouch({0, position_, position_ - reported_,
                        finger_ == Finger::Lifting ? TouchPhase::Ended : TouchPhase::Canceled});
        finger_ = Finger::None;
        return;
    }
}

} // namespace engine
