#pragma once

#include <memory>

#include "platform/input/InputFrame.h"
#include "platform/input/TouchSource.h"
#include "platform/scene/Scene.h"

namespace engine {

// The input of one scene: the source it reads and the frame read from it. Input's static calls read
// the current scene's.
class InputWorld final : public SceneSystem {
public:
    // The scene's input, created on first use.
    static InputWorld& Of(Scene& scene);

    // Reads the source into the frame. Once per frame, before anything reads input.
    void Update();

    // Shared, so that a script or bot can go on queueing into the source it handed over.
    std::shared_ptr<TouchSource> source;
    InputFrame frame;
};

} // namespace engine
