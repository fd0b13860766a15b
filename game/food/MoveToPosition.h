#pragma once

#include <functional>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Flies its object from a start point to an end point in a given time, along a vertical arc.
// Idle (disabled) until StartMove, and idle again on arrival; templates must have it disabled.
class MoveToPosition : public engine::Component {
    RF_OBJECT(MoveToPosition)

public:
    template <class V>
    void Fields(V& v) {
        engine::Component::Fields(v);
        v("curveOffsetY", curveOffsetY);
        v("multiplierY", multiplierY);
    }

    // Replaces any flight under way, whose onReach is then never called, and clears
    // followDestination: a caller that wants the end point to follow a node sets it afterwards.
    void StartMove(engine::Vec3 newOrigin, engine::Vec3 newDestination, float newDuration,
                   std::function<void()> newOnReach = {});

    void Update() override;

    engine::AnimationCurve curveOffsetY; // arc height over the normalised flight time [0, 1)
    float multiplierY = 1;               // arc height factor

    engine::Vec3 origin;      // world
    engine::Vec3 destination; // world
    float startTime = 0;      // s, game clock
    float duration = 0;       // s
    std::function<void()> onReach;
    // When alive, the end point tracks this object's world position every frame.
    engine::Ref<engine::SceneObject> followDestination;
};
