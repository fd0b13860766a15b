/*
 * Forwards the static input calls to the InputWorld of the current scene. The scene is looked up
 * on each call, so a change of scene switches both the frame and the source at once. With no
 * current scene, reads see an empty frame and a source handed to SetSource is dropped.
 */
#include "platform/input/Input.h"

#include "platform/input/InputWorld.h"
#include "platform/scene/Scene.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The current scene's input; with no scene, nothing is pressed.
const InputFrame& Frame() {
    // Static because callers get a reference, which has to outlive this call.
    static const InputFrame none;
    Scene* scene = Scene::Current();
    return scene ? InputWorld::Of(*scene).frame : none;
}

} // namespace

std::string_view Input::InputString() {
    return Frame().Text();
}

int Input::TouchCount() {
    return static_cast<int>(Frame().TouchCount());
}

const Touch& Input::GetTouch(int index) {
    // TouchAt does no check of its own, so a negative index must be stopped here, before the cast
    // turns it into a huge one.
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Touch index " + std::to_string(index) + " is out of range.");
    return Frame().TouchAt(static_cast<std::size_t>(index));
}

bool Input::GetKeyDown(Key key) {
    return Frame().Pressed(key);
}

bool Input::GetKeyUp(Key key) {
    return Frame().Released(key);
}

void Input::SetSource(std::shared_ptr<TouchSource> source) {
    if (Scene* scene = Scene::Current()) InputWorld::Of(*scene).source = std::move(source);
}

const std::shared_ptr<TouchSource>& Input::Source() {
    static const std::shared_ptr<TouchSource> none;
    Scene* scene = Scene::Current();
    return scene ? InputWorld::Of(*scene).source : none;
}

void Input::Update() {
    if (Scene* scene = Scene::Current()) InputWorld::Of(*scene).Update();
}

void Input::Reset() {
    if (Scene* scene = Scene::Current()) {
        InputWorld& input = InputWorld::Of(*scene);
        input.source.reset();
        input.frame.Clear();
    }
}

void UpdateInput() {
    Input::Update();
}

} // namespace engine
