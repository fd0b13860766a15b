#pragma once

#include "platform/core/Vec2.h"

namespace engine {

// A press of the first touch as the UI sees it.
struct UiPointerEvent {
    Vec2 position; // screen pixels, origin bottom-left
    int fingerId = 0;
};

// Implemented by components that react to presses on their element. The event system finds, from the
// front-most element under the touch up through its ancestors, the first object with an enabled
// handler, and gives every enabled handler there the down, the up (wherever the touch lifts) and, when
// the touch lifts over the same object, the click.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    virtual void OnPointerClick(const UiPointerEvent&) {}
};

// Marks a component whose element keeps the touches over it from the game (buttons, input blockers):
// see UiEventSystem::IsPointerOverBlockingElement.
class UiBlocksInput {
public:
    virtual ~UiBlocksInput() = default;
};

} // namespace engine
