#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestWorld.h"

namespace uitest {

// One scripted finger plus a keyboard: each queued key frame types its text (and presses Backspace or
// Return) on the next frame, alongside whatever the finger does.
class InputScript : public engine::TouchSource {
public:
    engine::ScriptedTouchSource touches;

    InputScript& Keys(std::string text, bool backspace = false, bool enter = false) {
        keys_.push_back({std::move(text), backspace, enter});
        return *this;
    }
    void BeginFrame(engine::InputFrame& frame) override {
        touches.BeginFrame(frame);
        if (keys_.empty()) return;
        const KeyFrame k = keys_.front();
        keys_.pop_front();
        frame.AppendText(k.text);
        if (k.backspace) frame.PressKey(engine::Key::Backspace);
        if (k.enter) frame.PressKey(engine::Key::Return);
    }
    bool Done() const { return keys_.empty() && touches.Done(); }

private:
    struct KeyFrame {
        std::string text;
        bool backspace;
        bool enter;
    };
    std::deque<KeyFrame> keys_;
};

// A canvas over a 1080 x 1920 screen (one canvas unit is one pixel) in a fresh world, with scripted
// input, and a way to add anchored elements to it.
struct Screen {
    Screen() {
        canvas = world.CreateWith<engine::UiCanvas>("Canvas");
        engine::Input::SetSource(input);
    }
    ~Screen() { engine::Input::Reset(); }

    // An element of `size` centred on `position` (canvas units from the parent's centre).
    template <class T>
    engine::Ref<T> Add(const std::string& name, engine::Vec2 size, engine::Vec2 position = {},
                       engine::SceneNode* parent = nullptr) {
        engine::SceneObject& o = world.Create(name, parent ? parent : &canvas->Node());
        const engine::Ref<engine::UiRect> rect = o.AddComponent<engine::UiRect>();
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        if constexpr (std::is_same_v<T, engine::UiRect>)
            return rect;
        else
            return o.AddComponent<T>();
    }

    // Plays the queued input out, then one more frame.
    void Play() {
        while (!input->Done())
            world.Frame();
        world.Frame();
    }

    static constexpr engine::Vec2 kCentre{540, 960};

    test::TestWorld world;
    std::shared_ptr<InputScript> input = std::make_shared<InputScript>();
    engine::Ref<engine::UiCanvas> canvas;
};

} // namespace uitest
