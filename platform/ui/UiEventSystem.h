#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

namespace engine {

// Finds the UI elements under a screen point and turns the first touch into presses of them.
class UiEventSystem {
public:
    // The press in progress of one scene (kept in its UiWorld).
    struct PointerState {
        std::int64_t lastFrame = -1;
        bool down = false;
        Ref<SceneObject> pressed; // the object the touch went down on, when it has handlers
        // Scratch lists, kept so that a frame with a touch does not allocate.
        std::vector<Ref<UiRect>> hits;
        std::vector<Ref<UiRect>> queryHits;
        std::vector<Ref<Component>> handlers;

        void Reset() {
            lastFrame = -1;
            down = false;
            pressed.Reset();
        }
    };

    // Replaces `out` with the elements under the point (screen pixels, origin bottom-left), the
    // front-most first: front canvases before those behind, and within a canvas later siblings and
    // children before what they are drawn over. An element counts when its object is active, it has an
    // enabled graphic that is a raycast target, its rectangle holds the point and no group above it
    // blocks raycasts. Points off a canvas's screen hit nothing on it.
    static void RaycastAll(Vec2 screenPoint, std::vector<Ref<UiRect>>& out);

    // Whether an element under the point carries a component that keeps touches from the game (a
    // button, an input blocker): the game's touch control ignores touches that start there.
    static bool IsPointerOverBlockingElement(Vec2 screenPoint);

    // Once per frame (later calls in the same frame do nothing); the canvases' Update calls it. A touch
    // that begins presses the first object with a pointer handler from the front-most element under it
    // up through its ancestors, and ends the edit of a focused input field elsewhere; a touch that ends
    // releases that object and clicks it when it lifts over the same object; a cancelled touch only
    // releases. Then the focused input field takes the frame's typed text and keys.
    static void Update();
    // Forgets the current scene's press in progress; the UI does so when its last canvas goes away.
    static void Reset();
};

} // namespace engine
