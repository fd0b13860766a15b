#pragma once

#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"

// A floating joystick without visuals: the touch-down point is its centre, and the centre is dragged
// along when the finger goes further than the joystick's radius.
class JoystickController : public engine::Component {
    RF_OBJECT(JoystickController)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("maxScreenRatio", maxScreenRatio);
        v("alwaysMaxSpeed", alwaysMaxSpeed);
    }

    // Screen positions are in pixels from the bottom-left corner; z is ignored.
    void ResetMove(engine::Vec3 screenPosition);
    // The move towards the finger from the centre: length 1, or with alwaysMaxSpeed false the drag
    // distance over the radius, capped at 1; zero on the centre.
    engine::Vec2 GetMove(engine::Vec3 screenPosition);

    float maxScreenRatio = 0;   // radius, as a fraction of the screen height
    bool alwaysMaxSpeed = true; // every move that is not zero has length 1

    engine::Vec2 lastMove; // the move GetMove returned last
    engine::Vec2 refMouse; // the centre, screen pixels

private:
    static float ScreenHeight();
};
