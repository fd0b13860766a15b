/*
 * Finds a scene's input and refills its frame, clearing the previous frame's input first.
 */
#include "platform/input/InputWorld.h"

namespace engine {

InputWorld& InputWorld::Of(Scene& scene) {
    return scene.SystemOf<InputWorld>();
}

void InputWorld::Update() {
    frame.Clear();
    if (source) source->BeginFrame(frame);
}

} // namespace engine
