#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct InputState {
    std::shared_ptr<TouchSource> source;
    InputFrame frame;
};

InputState& State() {
    static InputState state;
    return state;
}

} // namespace

std::string_view Input::InputString() {
    return State().frame.Text();
}

int Input::TouchCount() {
    return static_cast<int>(State().frame.TouchCount());
}

const Touch& Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Touch index " + std::to_string(index) + " is out of range.");
    return State().frame.TouchAt(static_cast<std::size_t>(index));
}

bool Input::GetKeyDown(Key key) {
    return State().frame.Pressed(key);
}

bool Input::GetKeyUp(Key key) {
    return State().frame.Released(key);
}

void Input::SetSource(std::shared_ptr<TouchSource> source) {
    State().source = std::move(source);
}

const std::shared_ptr<TouchSource>& Input::Source() {
    return State().source;
}

void Input::Update() {
    InputState& s = State();
    s.frame.Clear();
    if (s.source) s.source->BeginFrame(s.frame);
}

void Input::Reset() {
    State() = InputState{};
}

void UpdateInput() {
    Input::Update();
}

} // namespace engine
